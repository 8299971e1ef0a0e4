// The base of an IEnumerable: a descendant gives the count and the items.
#pragma once

#include "uNodeIntf.h"

namespace Vantrel {

class TEnumerable : public TInterfacedObject, public virtual IEnumerable {
public:
    // Walks the indexes that existed when it was made.
    Ref<IXMLEnumerator> GetEnumerator() override;
    int GetCount() override { return 0; }
    Ref<IInterface> GetItem(int) override { return nullptr; }
};

} // namespace Vantrel
