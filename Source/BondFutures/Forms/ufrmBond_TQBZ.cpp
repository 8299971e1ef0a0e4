#include "ufrmBond_TQBZ.h"

#include "uBondChoices.h"
#include "uBondCombin.h"
#include "uBondDrawLine.h"
#include "uControls.h"
#include "uGridHelpers.h"
#include "uHedgeFormulas.h"
#include "uVantrelMonitor.h"
#include "ufrmBondCTD_Group.h"
#include "ui_ufrmBond_TQBZ.h"

namespace Vantrel::Bond {
namespace {

enum class TSource { Combination = 0, SingleBond = 1, Interbank = 2 };

constexpr std::string_view DefaultTotal = "1000000";
constexpr std::string_view FaceValueCaption = "债券总面值";
constexpr std::string_view AmountPicture = "0.00##";
constexpr int NumberWidth = 60;

std::string FourDecimals(TFormatArg Figure) {
    return FormatList("%.4f", {Figure});
}

} // namespace

TfrmBond_TQBZ::TfrmBond_TQBZ()
    : FUi(std::make_unique<Ui::frmBond_TQBZ>()), FShowFigures([this] { ShowRecalculated(); }),
      FFollowMonitor([this] { FollowMonitor(); }) {
    FUi->setupUi(Client());
    OnClick(FUi->cbb1, &TfrmBond_TQBZ::cbb1Click);
    OnChange(FUi->cbbStockGroup, &TfrmBond_TQBZ::cbbStockGroupChange);
    OnClick(FUi->cbbStockGroup, &TfrmBond_TQBZ::cbbStockGroupClick);
    OnChange(FUi->cbbFutuCode, &TfrmBond_TQBZ::ShowCombinFigures);
    OnChange(FUi->cbb4, &TfrmBond_TQBZ::ShowCombinFigures);
    OnChange(FUi->edtstockcode, &TfrmBond_TQBZ::edtstockcodeChange);
    OnChange(FUi->edtTotalNum, &TfrmBond_TQBZ::edtTotalNumChange);
    OnExit(FUi->edtTotalNum, &TfrmBond_TQBZ::edtTotalNumExit);
    OnClick(FUi->btn1, &TfrmBond_TQBZ::btn1Click);
    AcceptOnly(FUi->edtTotalNum, DigitChars);
    EnterMovesFocus(
        {FUi->cbb1, FUi->cbbStockGroup, FUi->edtstockcode, FUi->cbbFutuCode, FUi->cbb4, FUi->edtTotalNum});
}

TfrmBond_TQBZ::~TfrmBond_TQBZ() {
    Follow(nullptr);
}

bool TfrmBond_TQBZ::InitFrame() {
    if (!TfrmLayoutFrame::InitFrame())
        return false;
    FMonitor = GetVantrelMonitor();
    if (!FMonitorChanges)
        FMonitorChanges = {FMonitor.Get(), this, FGate.Bind<&TfrmBond_TQBZ::OnMonitorChange>(this)};
    FUi->ADTQBZInfo->SetColumns({"序号", "债券代码", "债券名称", "债券净值", "债券全价", "修正久期(隔夜)",
                                 "凸性(隔夜)", "基点价值", "到期收益率", std::string(FaceValueCaption), "市值",
                                 "权重", "可交割"});
    SetGridColWidthByCaption(FUi->ADTQBZInfo, "序号", NumberWidth);
    Follow(nullptr);
    FLastTotal.clear();
    FUi->cbb4->setCurrentIndex(static_cast<int>(THedgeMethod::PointValue));
    return true;
}

void TfrmBond_TQBZ::AfterShow() {
    TfrmLayoutFrame::AfterShow();
    SetItems(FUi->cbbFutuCode, ContractCodes());
    FUi->cbbFutuCode->setCurrentIndex(0);
    // This also counts against the first contract again, which the frame now names.
    ReloadCombinNames();
    ShowDate();
}

void TfrmBond_TQBZ::ShowDate() {
    SetText(FUi->edtdate, FormatDateTime("yyyy-mm-dd", Clock::Today()));
}

void TfrmBond_TQBZ::DoLinkMessage(int MsgId, TLinkParam Param) {
    if (MsgId == LAYOUT_COMBINCHANGED)
        ReloadCombinNames();
    else if (MsgId == LAYOUT_BONDPARAMCHANGED)
        ShowChangedBonds();
    else
        TfrmLayoutFrame::DoLinkMessage(MsgId, Param);
}

// A bond entered again or deleted leaves the grid at once. The combination's figures still count it as it was
// until the combination is worked out again, so they are none until then.
void TfrmBond_TQBZ::ShowChangedBonds() {
    if (IsSingleBondMode()) {
        edtstockcodeChange();
        return;
    }
    cbbStockGroupClick();
    ClearCombinFigures();
}

// The current combination stays, with the members that it has now; one that was deleted leaves no figures
// behind.
void TfrmBond_TQBZ::ReloadCombinNames() {
    SetItems(FUi->cbbStockGroup, CombinNames());
    if (!FCurCombin)
        return;
    if (FindCombinByName(FCurCombin->GetCombinName()) == FCurCombin) {
        SelectItem(FUi->cbbStockGroup, FCurCombin->GetCombinName());
    } else {
        Follow(nullptr);
    }
    if (IsSingleBondMode())
        ShowCombinFigures();
    else
        cbbStockGroupClick();
}

void TfrmBond_TQBZ::Follow(Ref<IBondCombinItem> Combin) {
    if (FCurCombin)
        FCurCombin->StopCalc();
    FCombinChanges = {};
    FCurCombin = std::move(Combin);
    if (!FCurCombin)
        return;
    FCurCombin->StartCalc();
    FCombinChanges = TSubscription(FCurCombin.Get(), this, FGate.Bind<&TfrmBond_TQBZ::OnCombinChange>(this));
}

bool TfrmBond_TQBZ::IsSingleBondMode() const {
    return !FUi->edtstockcode->isHidden();
}

Currency TfrmBond_TQBZ::Total() const {
    return StrToCurrDef(GetText(FUi->edtTotalNum));
}

// A quantity combination's total is the sum of its members' values, so its 0 is no value rather than nothing
// invested.
bool TfrmBond_TQBZ::IsNothingInvested(IBondCombinItem& Combin) const {
    return Combin.GetDistributeKind() == TDistributeKind::Money && Total() == 0;
}

void TfrmBond_TQBZ::cbb1Click() {
    const TSource Source{FUi->cbb1->currentIndex()};
    if (Source == TSource::Interbank)
        return;
    const bool Single = Source == TSource::SingleBond;
    SetText(FUi->lblSelectGroup, Single ? "债券代码" : "选择组合");
    FUi->edtstockcode->setVisible(Single);
    FUi->cbbStockGroup->setVisible(!Single);
    // The grid and the figures are those of what the frame now names.
    if (Single) {
        edtstockcodeChange();
        ShowCombinFigures();
    } else {
        cbbStockGroupClick();
    }
}

void TfrmBond_TQBZ::cbbStockGroupChange() {
    if (const auto Chosen = FindCombinByName(GetText(FUi->cbbStockGroup)))
        Follow(Chosen);
}

void TfrmBond_TQBZ::cbbStockGroupClick() {
    {
        const TGridUpdate Update(FUi->ADTQBZInfo);
        FUi->ADTQBZInfo->ClearRows();
        const auto Combin = FindCombinByName(GetText(FUi->cbbStockGroup));
        if (Combin) {
            if (Combin->GetDistributeKind() == TDistributeKind::Money && FLastTotal.empty())
                SetText(FUi->edtTotalNum, DefaultTotal);
            FillMembers(*Combin);
        }
    }
    // The duration method sums the grid just filled.
    ShowCombinFigures();
}

// A money combination shares the total out among its members; a quantity combination adds it up from them.
void TfrmBond_TQBZ::FillMembers(IBondCombinItem& Combin) {
    const TDistributeKind Kind = Combin.GetDistributeKind();
    if (Kind == TDistributeKind::Quantity)
        SetText(FUi->edtTotalNum, "0");

    bool Unvalued = false;
    for (const std::string& Line : Combin.GetMembers()) {
        // Read as the combination reads it, so that the grid and the combination's figures count one weight.
        const TCombinMember Member = ParseCombinMember(Line);
        if (Member.Code.empty())
            continue;
        // A member whose bond is no longer listed is no row, and still a part of the whole: without it the
        // others' sum would pass for the whole combination's.
        const auto Bond = FindBond(Member.Code);
        if (!Bond) {
            if (Kind == TDistributeKind::Quantity) {
                Unvalued = true;
                FUi->edtTotalNum->clear();
            }
            continue;
        }
        const std::string Weight = SplitStr(Line, ",", TTextSide::Right);
        const Currency Price = ValuationPrice(*Bond);
        std::string FaceValue;
        if (Kind == TDistributeKind::Money) {
            // The total may still be a quantity combination's sum, with its decimals.
            FaceValue = FormatFloat(AmountPicture, Currency::FromFloat(Total().ToFloat() * Member.Weight));
        } else if (Kind == TDistributeKind::Quantity && Price > 0) {
            const Currency Value = Currency::FromFloat(Price.ToFloat() * Member.Weight);
            FaceValue = FormatFloat(AmountPicture, Value);
            if (!Unvalued)
                SetText(FUi->edtTotalNum, FormatFloat(AmountPicture, Total() + Value));
        } else if (Kind == TDistributeKind::Quantity) {
            // The others' sum would pass for the whole combination's.
            Unvalued = true;
            FUi->edtTotalNum->clear();
        }
        AddBondRow(*Bond, FaceValue, PriceText(Price), Weight);
    }
}

void TfrmBond_TQBZ::AddBondRow(IBondItem& Bond, const std::string& FaceValue, const std::string& MarketValue,
                               const std::string& Weight) {
    TSingleton::Instance<TVantrelMonitor>().FollowCalendar();
    // A bond not traded today stands at its last close, as in the combination's figures; its yield is that of
    // a price, so it has none. The host's figures and the accrued interest are none until today's parameters
    // have come.
    const Currency Price = ValuationPrice(Bond);
    const bool HasHostFigures = TVantrelMonitor::HasHostFigures(Bond);
    const bool IsPriced = Price > 0;
    const auto HostFigure = [&](double Figure) {
        return HasHostFigures ? FourDecimals(Figure) : std::string();
    };
    FUi->ADTQBZInfo->AddRow(
        {IntToStr(FUi->ADTQBZInfo->GetRowCountEx()), Bond.GetCode(), Bond.GetName(),
         IsPriced ? CurrToStr(Price) : "",
         IsPriced && HasHostFigures ? FloatToStr(Price.ToDouble() + Bond.GetAccruedInterest()) : "",
         HostFigure(Bond.GetModifiedDuration()), HostFigure(Bond.GetConvexity()),
         HostFigure(Bond.GetPointValue()), Bond.GetPrice() > 0 ? HostFigure(Bond.GetMaturityYield()) : "",
         FaceValue, MarketValue, Weight, "可交割"});
}

void TfrmBond_TQBZ::edtstockcodeChange() {
    // A code of another length names no bond, so the grid shows none.
    const std::string Code = Trim(GetText(FUi->edtstockcode));
    const TGridUpdate Update(FUi->ADTQBZInfo);
    FUi->ADTQBZInfo->ClearRows();
    if (const auto Bond = Code.size() == BondCodeLength ? FindBond(Code) : nullptr)
        AddBondRow(*Bond, GetText(FUi->edtTotalNum),
                   ValuationPrice(*Bond) > 0 ? Format("%.3f", ValuationPrice(*Bond)) : "", "1");
}

// While the trader types another total, the point value and the count on screen are still those of the former
// one; they are worked out again when the field is left.
void TfrmBond_TQBZ::edtTotalNumChange() {
    if (FUi->edtTotalNum->hasFocus() && !IsSameText(Trim(GetText(FUi->edtTotalNum)), FLastTotal)) {
        FUi->edtZHJDJZ->clear();
        FUi->edtTBHYS->clear();
    }
}

void TfrmBond_TQBZ::edtTotalNumExit() {
    const std::string Typed = Trim(GetText(FUi->edtTotalNum));
    if (IsSameText(Typed, FLastTotal) || (!IsSingleBondMode() && FUi->cbbStockGroup->currentIndex() < 0))
        return;
    FLastTotal = Typed;
    if (IsSingleBondMode())
        edtstockcodeChange();
    else
        cbbStockGroupClick();
}

void TfrmBond_TQBZ::btn1Click() {
    ShowBondCTDGroup();
    SendLinkMessage(AllFrames, LAYOUT_COMBINCHANGED, 0);
}

void TfrmBond_TQBZ::OnCombinChange(TChangeKind, IInterface* Item) {
    if (!Supports<IBondCombinItem>(Item))
        return;
    Vantrel::DebugLog(ModuleName, "套保组合数订阅主推！");
    FShowFigures.Request();
}

// A quote may make another bond the contract's CTD, and the count is that bond's from then on; a single bond's
// row shows its price of the moment.
void TfrmBond_TQBZ::OnMonitorChange(TChangeKind, IInterface* Item) {
    if (Item)
        FFollowMonitor.Request();
}

void TfrmBond_TQBZ::FollowMonitor() {
    if (IsSingleBondMode())
        return edtstockcodeChange();
    if (FCountCTD && HasCTDMoved(Trim(GetText(FUi->cbbFutuCode)), *FCountCTD, ModuleName))
        ShowCombinFigures();
}

// Each recalculation brings the members' present prices into the grid too, so that the figures and the grid
// that the duration method sums are of one moment.
void TfrmBond_TQBZ::ShowRecalculated() {
    if (FCurCombin && !IsSingleBondMode()) {
        const TGridUpdate Update(FUi->ADTQBZInfo);
        FUi->ADTQBZInfo->ClearRows();
        FillMembers(*FCurCombin);
    }
    ShowCombinFigures();
}

// A single bond has no combination figures, and a combination has none until it has been worked out with its
// present members: its duration is 0 until then.
void TfrmBond_TQBZ::ShowCombinFigures() {
    TSingleton::Instance<TVantrelMonitor>().FollowCalendar();
    if (IsSingleBondMode() || !FCurCombin || FCurCombin->GetDuration() == 0)
        return ClearCombinFigures();
    FCountCTD.reset();
    SetText(FUi->edtZHJQ, CurrToStr(FCurCombin->GetDuration()));
    SetText(FUi->edtZHJDJZ,
            CurrToStr(Total() > 0 ? FCurCombin->GetHoldingPointValue(Total()) : FCurCombin->GetPointValue()));
    SetText(FUi->edtTBHYS, CalcHedgeCount(THedgeMethod{FUi->cbb4->currentIndex()}, *FCurCombin));
}

void TfrmBond_TQBZ::ClearCombinFigures() {
    FCountCTD.reset();
    for (QLineEdit* Figure : {FUi->edtZHJQ, FUi->edtZHJDJZ, FUi->edtTBHYS})
        Figure->clear();
}

std::string TfrmBond_TQBZ::CalcHedgeCount(THedgeMethod Method, IBondCombinItem& Combin) {
    const bool ByPointValue = Method == THedgeMethod::PointValue;
    Vantrel::DebugLog(ModuleName, ByPointValue ? "基点价值算法-计算套保合约数！" : "久期算法-计算套保合约数！");
    // Without a CTD, or with one that has no figures yet, no count can be reached, and 0 would read as nothing
    // to hedge.
    try {
        const auto CTD = FMonitor->GetCTDItem(Trim(GetText(FUi->cbbFutuCode)));
        FCountCTD = CTD;
        // Nothing invested needs no contracts, whatever the CTD.
        if (IsNothingInvested(Combin))
            return "0";
        // A CTD fixed by hand may have no parameters of today, and its figures would be 0 or yesterday's.
        if (CTD && TVantrelMonitor::HasCalcParams(*CTD))
            if (const auto Count =
                    ByPointValue ? CountByPointValue(Combin, *CTD) : CountByDuration(Combin, *CTD))
                return FourDecimals(*Count);
    } catch (const EMathError& Error) {
        Vantrel::DebugLog(ModuleName, Error.what());
    }
    return {};
}

std::optional<Currency> TfrmBond_TQBZ::CountByPointValue(IBondCombinItem& Combin, IVantrelMonitorItem& CTD) {
    if (FUi->cbbStockGroup->currentIndex() < 0 || Total() == 0)
        return std::nullopt;
    const Currency Holding = Combin.GetHoldingPointValue(Total());
    const Currency Contract = ContractPointValue(CTD.GetBondItem()->GetPointValue(), CTD.GetConversionFactor());
    Vantrel::DebugLogFmt(ModuleName, "RealPointValue=%f,TruePointValue=%f,code=%s", Holding, Contract,
                         CTD.GetBondItem()->GetCode());
    return HedgeCountByPointValue(Holding, Contract);
}

std::optional<Currency> TfrmBond_TQBZ::CountByDuration(IBondCombinItem& Combin, IVantrelMonitorItem& CTD) {
    const Currency CTDDuration = Currency::FromFloat(CTD.GetBondItem()->GetRealModifiedDuration());
    Vantrel::DebugLogFmt(ModuleName, "Duration=%f,RealModifiedDuration=%f", Combin.GetDuration(), CTDDuration);

    // The weights of a money combination are in its duration already, so its amount is the whole total.
    // Quantities worth nothing have no price yet.
    Currency Amount;
    if (Combin.GetDistributeKind() == TDistributeKind::Money)
        Amount = Total();
    else
        for (int Row = 1; Row < FUi->ADTQBZInfo->GetRowCountEx(); ++Row)
            Amount += StrToCurrDef(GetGridCellByCaption(FUi->ADTQBZInfo, FaceValueCaption, Row));
    if (Amount == 0)
        return std::nullopt;
    const Currency Contracts =
        ContractsForAmount(Amount, CTD.GetBondItem()->GetPrice(), CTD.GetConversionFactor());
    Vantrel::DebugLogFmt(ModuleName, "Tmp1=%f,Tmp2=%f", Amount, Contracts);
    // A CTD without a conversion factor stands for no contracts, and no count is reached, as by basis points.
    if (Contracts == 0)
        return std::nullopt;
    return HedgeCountByDuration(Combin.GetDuration(), CTDDuration, Contracts);
}

} // namespace Vantrel::Bond
