#include "uArbInfo.h"

#include "uBasisCommon.h"
#include "uClock.h"
#include "uHoldFormulas.h"

namespace Vantrel::Basis {

namespace {

constexpr TStoredAttr<TArbInfoFields> ArbInfoAttrs[] = {
    {"Name", &TArbInfoFields::Name},
    {"FinishBasis", &TArbInfoFields::FinishBasis},
    {"FundBalance", &TArbInfoFields::FundBalance},
    {"FutuBalance", &TArbInfoFields::FutuBalance},
    {"TradeType", &TArbInfoFields::TradeType},
    {"IsFinished", &TArbInfoFields::IsFinished},
    {"EntrustNum", &TArbInfoFields::EntrustNum},
    {"FinishedNum", &TArbInfoFields::FinishedNum},
    {"CombName", &TArbInfoFields::CombName},
    {"BeforeBasis", &TArbInfoFields::BeforeBasis},
    {"BeforeLevelBasis", &TArbInfoFields::BeforeLevelBasis},
    {"AfterBasis", &TArbInfoFields::AfterBasis},
    {"AfterLevelBasis", &TArbInfoFields::AfterLevelBasis},
    {"AllNum", &TArbInfoFields::AllNum},
    {"UpNum", &TArbInfoFields::UpNum},
    {"DownNum", &TArbInfoFields::DownNum},
    {"StopNum", &TArbInfoFields::StopNum},
    {"TradeDir", &TArbInfoFields::TradeDir},
    {"ConditionID", &TArbInfoFields::ConditionID},
    {"ModelName", &TArbInfoFields::ModelName},
    {"TriggerBasis", &TArbInfoFields::TriggerBasis},
    {"TriggerLevelBasis", &TArbInfoFields::TriggerLevelBasis},
    {"TriggerTime", &TArbInfoFields::TriggerTime},
    {"IsProcessed", &TArbInfoFields::IsProcessed},
    {"CodeAmount", &TArbInfoFields::CodeAmount},
    {"IsEntrustEnd", &TArbInfoFields::IsEntrustEnd},
    {"TradeAction", &TArbInfoFields::TradeAction, "2"},
    {"ReferBasis", &TArbInfoFields::ReferBasis},
    {"StopPoint", &TArbInfoFields::StopPoint},
    {"ArbStatus", &TArbInfoFields::ArbStatus},
    {"ETFInfo", &TArbInfoFields::ETFInfoLines},
    {"FundPoint", &TArbInfoFields::FundPoint},
};

class TArbInfoListGet final : public TInterfacedObject, public virtual IArbInfoListGet {
public:
    explicit TArbInfoListGet(TBasisArbInfoList& List) : FList(&List) {}

    Ref<IBasisArbInfoList> GetArbInfosOfDate(std::string_view Date) override {
        const std::string XPath = ItemsOfDateXPath(Date.empty() ? IntToStr(Clock::Today().ToYMD()) : Date);
        return XPath.empty() ? nullptr : FList->SelectCopies<TBasisArbInfoList>(XPath);
    }

private:
    const Ref<TBasisArbInfoList> FList;
};

} // namespace

void TBasisArbInfoItem::ReadElement() {
    LoadAttrs(*this, ArbInfoAttrs, FFields);
    FETFInfo = std::exchange(FFields.ETFInfoLines, {});
    for (const std::string& Line : SplitLines(FETFInfo))
        FFields.ETFInfoLines.append(Line).append(LineBreak);
}

void TBasisArbInfoItem::NoteChanges() {
    FChanges.Note(ArbInfoAttrs, FFields);
}

void TBasisArbInfoItem::WriteElement() {
    FChanges.Save(*this, ArbInfoAttrs);
}

void TBasisArbInfoItem::AddETFInfoLine(std::string_view Line) {
    const auto Guard = Locked();
    FFields.ETFInfoLines.append(Line).append(LineBreak);
    Touch();
}

void TBasisArbInfoItem::AddDeal(bool IsFutu, Currency Balance, int Multiplier) {
    const auto Guard = Locked();
    Touch();
    (IsFutu ? FFields.FutuBalance : FFields.FundBalance) += Balance;
    FFields.FinishBasis = BasisPoints(FFields.FutuBalance, FFields.FundBalance, Multiplier);
    FFields.ReferBasis = FFields.FinishBasis - FFields.StopPoint - FFields.FundPoint;
}

Ref<IBasisArbInfoItem> TBasisArbInfoList::AddItem(std::string_view Name) {
    const TBookEdit Edit(Scope());
    const auto Record = AddMember<TBasisArbInfoItem>(Name, TBasisCommon::ServerDateInt());
    if (Record)
        Record->SaveToNode();
    return Record;
}

Ref<TBookNode> TBasisArbInfoList::MakeMember(const Ref<IXMLDOMNode>& Element) {
    return Make<TBasisArbInfoItem>(*this, Element);
}

Ref<IArbInfoListGet> TBasisArbInfoList::GetArbInfoListGet() {
    return Make<TArbInfoListGet>(*this);
}

Ref<IInterface> TBasisArbInfoList::QueryInterface(const TGuid& Wanted) {
    if (Wanted == IArbInfoListGet::IID)
        return GetArbInfoListGet();
    if (auto Notifier = FNotifier.Query(Wanted))
        return Notifier;
    return TBookNode::QueryInterface(Wanted);
}

} // namespace Vantrel::Basis
