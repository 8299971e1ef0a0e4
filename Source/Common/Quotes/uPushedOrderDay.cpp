#include "uPushedOrderDay.h"

#include "uCodeTables.h"
#include "uFormat.h"
#include "uFutureRecordIntf.h"
#include "uStockRecordIntf.h"

namespace Vantrel {

TOrderTerms TermsOf(IFundEntrustRecord& Pushed) {
    return {DirectionIndexOfChar(Pushed.GetEntrustBs()), Pushed.GetEntrustAmount().Trunc(),
            StrToIntDef(Pushed.GetEntrustTime())};
}

TOrderTerms TermsOf(IFutureEntrustRecord& Pushed) {
    return {Pushed.GetEntrustBs(), Pushed.GetEntrustAmount(), Pushed.GetEntrustTime()};
}

} // namespace Vantrel
