// The host's business container: a window whose control answers names and hands out the request factory. Any
// thread may call it.
#pragma once

#include "uRequestIntf.h"
#include "uSimSecurities.h"
#include "uSync.h"

#include <vector>

namespace Vantrel::Sim {

class TBizContnr : public TInterfacedObject, public virtual IBizContnr {
public:
    TBizContnr(Ref<TSecurityList> Securities, Ref<IRequestFactory> Factory)
        : FSecurities(std::move(Securities)), FFactory(std::move(Factory)) {}

    // The stand-in has no such windows, and only notes the numbers.
    void OpenFunction(int FunctionNo, int Option) override;
    std::optional<TSecurityNameRec> GetSecurityName(const TCodeRecord& Key) override;
    std::string GetCodeName(std::string_view Code) override;
    Ref<IRequestFactory> GetRequestFactory() override { return FFactory; }

    std::vector<int> OpenedFunctions() const { return FOpened.Get(); }

private:
    const Ref<TSecurityList> FSecurities;
    const Ref<IRequestFactory> FFactory;
    TGuarded<std::vector<int>> FOpened;
};

} // namespace Vantrel::Sim
