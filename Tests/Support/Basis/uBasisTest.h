// The fixture of the index engine's tests.
#pragma once

#include "uBasisRig.h"
#include "uHostTest.h"

namespace Vantrel::Basis {

class TBasisTest : public testing::Test, public TBasisRig {
protected:
    explicit TBasisTest(const TRigOptions& Options = {}) : TBasisRig(Options) {}
};

} // namespace Vantrel::Basis
