// Asks for one member of a bond combination. Main thread only.
#pragma once

#include "uBondCombinIntf.h"
#include "ufrmMultiLang.h"

namespace Vantrel::Bond {

namespace Ui {
class frmBondCTD_Group_Stcokinfo;
}

struct TBondGroupStockInfo {
    std::string StockCode;
    std::string StockName;
    std::string StockNum; // the weight as typed: a fraction of the money, or a quantity
};

class TfrmBondCTD_Group_Stcokinfo : public TfrmMultiLang {
public:
    static constexpr std::string_view ClassName = "TfrmBondCTD_Group_Stcokinfo";

    TfrmBondCTD_Group_Stcokinfo(TDistributeKind Kind, std::string Code);
    ~TfrmBondCTD_Group_Stcokinfo() override;

    TBondGroupStockInfo Entered() const;

private:
    void FormShow() override;
    void edtStockCodeChange();
    void btnOKClick();

    std::unique_ptr<Ui::frmBondCTD_Group_Stcokinfo> FUi;
    const TDistributeKind FKind;
    const std::string FGivenCode;
};

// Why a member cannot have that weight in a combination of that kind, in words that name the field; empty when
// it can. The weight is kept as typed and read as a number, a text that is no number as 0.
std::string MemberWeightComplaint(std::string_view Weight, std::string_view FieldName, TDistributeKind Kind);

// The weight is one of a combination of that kind. The code is that of the member to change, or empty for a new
// one. The answer is empty when the user cancels.
std::optional<TBondGroupStockInfo> ShowBondCTDGroupStockInfo(TDistributeKind Kind,
                                                             const std::string& Code = {});

} // namespace Vantrel::Bond
