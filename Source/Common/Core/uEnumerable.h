// The base of an IEnumerable: a descendant gives the count and the items.
#pragma once

#include "uNodeIntf.h"

namespace Vantrel {

// An enumerator's position: it starts before the first item and stays on the last.
class TIndexCursor {
public:
    explicit TIndexCursor(int Count) : FCount(Count) {}

    int Index() const { return FIndex; }
    bool MoveNext() {
        const bool HasNext = FIndex + 1 < FCount;
        FIndex += HasNext ? 1 : 0;
        return HasNext;
    }

private:
    int FCount;
    int FIndex = -1;
};

class TEnumerable : public TInterfacedObject, public virtual IEnumerable {
public:
    // Walks the indexes that existed when it was made.
    Ref<IXMLEnumerator> GetEnumerator() override;
    int GetCount() override { return 0; }
    Ref<IInterface> GetItem(int) override { return nullptr; }
};

} // namespace Vantrel
