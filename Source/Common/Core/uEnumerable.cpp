/*
 * Walks an IEnumerable by index, holding a reference that keeps the source alive during the walk.
 */
#include "uEnumerable.h"

namespace Vantrel {
namespace {

class TEnumerator final : public TInterfacedObject, public virtual IXMLEnumerator {
public:
    // The count is taken once, here; later additions do not lengthen the walk.
    explicit TEnumerator(IEnumerable& Source) : FSource(&Source), FCursor(Source.GetCount()) {}

    Ref<IInterface> GetCurrent() override { return FSource->GetItem(FCursor.Index()); }
    bool MoveNext() override { return FCursor.MoveNext(); }

private:
    const Ref<IEnumerable> FSource;
    TIndexCursor FCursor;
};

} // namespace

Ref<IXMLEnumerator> TEnumerable::GetEnumerator() {
    return Make<TEnumerator>(*this);
}

} // namespace Vantrel
