/*
 * Stores named trade modes, each an element whose attributes hold one group of values for opening
 * and another for closing, plus a child element with the mode's own list of ETFs. The mode list
 * finds and adds modes by name and makes their items bound to the controllor it was given. Getters
 * and setters work straight on the attributes, so a mode keeps no copy of them. The ETF list of a
 * mode is an object of its own, made when GetETFList asks for it and then kept by the mode.
 */
#include "uBasisParams.h"
#include "uControllorTree.h"
#include "uSharedItems.h"

namespace Vantrel::Basis {
namespace {

// Names the child element under a mode, and both GetETFList and GetNodeName use it, so that the
// list is opened over an element of the name it reports.
constexpr std::string_view ETFListNodeName = "ETFList";

class TTradeModeETFItem final : public TNodeData, public virtual ITradeModeETFItem {
public:
    using TNodeData::TNodeData;

    std::string GetETFCode() override { return GetValue("ETFCode"); }
    void SetETFCode(std::string_view Value) override { SetValue("ETFCode", Value); }
    // An entry without a readable number counts as one. A stored 0 is a number and stays 0.
    int GetETFNum() override { return StrToIntDef(GetValue("ETFNum"), 1); }
    void SetETFNum(int Value) override { SetInteger("ETFNum", Value); }
};

class TTradeModeETFList final : public TSharedItems<TNodeTreeDataLock>, public virtual ITradeModeETFList {
public:
    using TSharedItems::TSharedItems;

    // Adds nothing and returns null, as an entry needs a code. AddETF is the way to add one
    // through this interface.
    Ref<ITradeModeETFItem> AddNode() override { return nullptr; }
    // The code is stored twice: as the item's name, which FindETF searches, and as the attribute
    // that GetETFCode reads. Calling SetETFCode later changes the attribute alone, so the entry is
    // still found under the code it was added with. When no item could be added, the result is
    // null and no attribute is written.
    Ref<ITradeModeETFItem> AddETF(std::string_view Code) override {
        auto Entry = Supports<ITradeModeETFItem>(AddItemNamed(Code));
        if (Entry)
            Entry->SetETFCode(Code);
        return Entry;
    }
    Ref<ITradeModeETFItem> FindETF(std::string_view Code) override {
        return Supports<ITradeModeETFItem>(FindItemByName(Code));
    }
    Ref<ITradeModeETFItem> GetItem(int Index) override { return Supports<ITradeModeETFItem>(Items(Index)); }
    // The base has to be named here. This method hides the base's DeleteItem, and an unqualified
    // call would pick this one again and recurse without end.
    bool DeleteItem(ITradeModeETFItem* Item) override { return TSharedItems::DeleteItem(Item); }

private:
    std::string_view GetClassName() const override { return "TTradeModeETFList"; }
    std::string_view GetNodeName() const override { return ETFListNodeName; }
    Ref<INodeData> MakeItem(const Ref<IXMLDOMNode>& Node) override {
        return Make<TTradeModeETFItem>(GetParser(), Node);
    }
};

// The attribute names are the stored format: a getter and its setter must use the same one, and a
// changed name makes values saved before it read as missing.
class TBasisTradeModeItem final : public TControllorNodeTreeData, public virtual IBasisTradeModeItem {
public:
    using TControllorNodeTreeData::TControllorNodeTreeData;

    std::string GetOpenCode() override { return GetValue("OpenCode"); }
    void SetOpenCode(std::string_view Value) override { SetValue("OpenCode", Value); }
    int GetOpenCodeAmount() override { return GetInteger("OpenCodeAmount"); }
    void SetOpenCodeAmount(int Value) override { SetInteger("OpenCodeAmount", Value); }
    std::string GetOpenCombStock() override { return GetValue("OpenCombStock"); }
    void SetOpenCombStock(std::string_view Value) override { SetValue("OpenCombStock", Value); }
    Currency GetOpenCombStockAmount() override { return GetCurrency("OpenCombStockAmount"); }
    void SetOpenCombStockAmount(Currency Value) override { SetCurrency("OpenCombStockAmount", Value); }
    std::string GetOpenStockLevelPrice() override { return GetValue("OpenStockLevelPrice"); }
    void SetOpenStockLevelPrice(std::string_view Value) override { SetValue("OpenStockLevelPrice", Value); }
    Currency GetOpenStockPYPrice() override { return GetCurrency("OpenStockPYPrice"); }
    void SetOpenStockPYPrice(Currency Value) override { SetCurrency("OpenStockPYPrice", Value); }
    std::string GetOpenFutuLevelPrice() override { return GetValue("OpenFutuLevelPrice"); }
    void SetOpenFutuLevelPrice(std::string_view Value) override { SetValue("OpenFutuLevelPrice", Value); }
    // Stored files spell this attribute with the extra letter.
    Currency GetOpenFutuPYPrice() override { return GetCurrency("OpeneFutuPYPrice"); }
    // Must be spelled as in the getter, or a price set here would not be read back. The close side
    // has its own attribute, "CloseFutuPYPrice", without that letter.
    void SetOpenFutuPYPrice(Currency Value) override { SetCurrency("OpeneFutuPYPrice", Value); }
    // Parsed from the text and not through GetBoolean, so that a missing or unreadable attribute
    // can count as true. GetCloseEntrustOrder and GetOpenETFSS do the same.
    bool GetOpenEntrustOrder() override { return StrToBoolDef(GetValue("OpenEntrustOrder"), true); }
    void SetOpenEntrustOrder(bool Value) override { SetBoolean("OpenEntrustOrder", Value); }
    int GetOpenEntrustDelay() override { return GetInteger("OpenEntrustDelay"); }
    void SetOpenEntrustDelay(int Value) override { SetInteger("OpenEntrustDelay", Value); }
    int GetOpenStartAmount() override { return GetInteger("OpenStartAmount"); }
    void SetOpenStartAmount(int Value) override { SetInteger("OpenStartAmount", Value); }
    int GetOpenSplitAmount() override { return GetInteger("OpenSplitAmount"); }
    void SetOpenSplitAmount(int Value) override { SetInteger("OpenSplitAmount", Value); }

    // The close values stand under attribute names of their own, so setting an open value does not
    // carry over: a mode with only OpenCode set still has no CloseCode. A field added to one side
    // has to be added to the other by hand if both need it.
    std::string GetCloseCode() override { return GetValue("CloseCode"); }
    void SetCloseCode(std::string_view Value) override { SetValue("CloseCode", Value); }
    int GetCloseCodeAmount() override { return GetInteger("CloseCodeAmount"); }
    void SetCloseCodeAmount(int Value) override { SetInteger("CloseCodeAmount", Value); }
    std::string GetCloseCombStock() override { return GetValue("CloseCombStock"); }
    void SetCloseCombStock(std::string_view Value) override { SetValue("CloseCombStock", Value); }
    Currency GetCloseCombStockAmount() override { return GetCurrency("CloseCombStockAmount"); }
    void SetCloseCombStockAmount(Currency Value) override { SetCurrency("CloseCombStockAmount", Value); }
    std::string GetCloseStockLevelPrice() override { return GetValue("CloseStockLevelPrice"); }
    void SetCloseStockLevelPrice(std::string_view Value) override { SetValue("CloseStockLevelPrice", Value); }
    Currency GetCloseStockPYPrice() override { return GetCurrency("CloseStockPYPrice"); }
    void SetCloseStockPYPrice(Currency Value) override { SetCurrency("CloseStockPYPrice", Value); }
    std::string GetCloseFutuLevelPrice() override { return GetValue("CloseFutuLevelPrice"); }
    void SetCloseFutuLevelPrice(std::string_view Value) override { SetValue("CloseFutuLevelPrice", Value); }
    Currency GetCloseFutuPYPrice() override { return GetCurrency("CloseFutuPYPrice"); }
    void SetCloseFutuPYPrice(Currency Value) override { SetCurrency("CloseFutuPYPrice", Value); }
    bool GetCloseEntrustOrder() override { return StrToBoolDef(GetValue("CloseEntrustOrder"), true); }
    void SetCloseEntrustOrder(bool Value) override { SetBoolean("CloseEntrustOrder", Value); }
    int GetCloseEntrustDelay() override { return GetInteger("CloseEntrustDelay"); }
    void SetCloseEntrustDelay(int Value) override { SetInteger("CloseEntrustDelay", Value); }
    int GetCloseStartAmount() override { return GetInteger("CloseStartAmount"); }
    void SetCloseStartAmount(int Value) override { SetInteger("CloseStartAmount", Value); }
    int GetCloseSplitAmount() override { return GetInteger("CloseSplitAmount"); }
    void SetCloseSplitAmount(int Value) override { SetInteger("CloseSplitAmount", Value); }

    // The maker runs only if FETFList needs a list, so a mode whose ETFs nobody asks for never
    // builds one. The list lies over a child of this mode's own element, which keeps the ETFs of
    // two modes apart even when their codes are the same.
    Ref<ITradeModeETFList> GetETFList() override {
        return FETFList.Get([this] {
            return Make<TTradeModeETFList>(GetParser(),
                                           GetParser()->ForcePath(ETFListNodeName, GetNode().Get()));
        });
    }
    // The ETF switches and the ratio below exist for the open side only; closing has no
    // counterpart to them.
    bool GetOpenUseETFSS() override { return GetBoolean("OpenUseETFSS"); }
    void SetOpenUseETFSS(bool Value) override { SetBoolean("OpenUseETFSS", Value); }
    // True in a mode that has not stored it. This switch and OpenUseETFSS are separate attributes,
    // and setting one leaves the other alone.
    bool GetOpenETFSS() override { return StrToBoolDef(GetValue("OpenETFSS"), true); }
    void SetOpenETFSS(bool Value) override { SetBoolean("OpenETFSS", Value); }
    Currency GetOpenLessRatio() override { return GetCurrency("OpenLessRatio"); }
    void SetOpenLessRatio(Currency Value) override { SetCurrency("OpenLessRatio", Value); }

private:
    std::string_view GetClassName() const override { return "TBasisTradeModeItem"; }

    // Belongs to the item and not to the document, so two items over the same element would each
    // hold a list object of their own.
    TKept<ITradeModeETFList> FETFList;
};

class TBasisTradeModeList final : public TSharedItems<TControllorNodeTreeData>,
                                  public virtual IBasisTradeModeList {
public:
    using TSharedItems::TSharedItems;

    // Takes no name, unlike AddMode, so the caller has to name the new mode before FindMode can
    // find it.
    Ref<IBasisTradeModeItem> AddNode() override { return Supports<IBasisTradeModeItem>(AddItem()); }
    Ref<IBasisTradeModeItem> AddMode(std::string_view Name) override {
        return Supports<IBasisTradeModeItem>(AddItemNamed(Name));
    }
    Ref<IBasisTradeModeItem> FindMode(std::string_view Name) override {
        return Supports<IBasisTradeModeItem>(FindItemByName(Name));
    }
    Ref<IBasisTradeModeItem> GetItem(int Index) override { return Supports<IBasisTradeModeItem>(Items(Index)); }
    bool DeleteItem(IBasisTradeModeItem* Item) override { return TSharedItems::DeleteItem(Item); }
    // Only lets go of the items and asks for no save, so changes that are to be kept must be saved
    // by the caller.
    void ShutDown() override { ForgetItems(); }

private:
    std::string_view GetClassName() const override { return "TBasisTradeModeList"; }
    std::string_view GetNodeName() const override { return TradeModeNodeName; }
    // The tag of a mode's element in the stored document. Modes are told apart by name and not by
    // tag, so all of them share this one.
    std::string_view ItemTag() const override { return "mode"; }
    Ref<INodeData> MakeItem(const Ref<IXMLDOMNode>& Node) override {
        // A mode takes its constructors from TControllorNodeTreeData, so it is made through
        // WrapBound and not with the parser and node alone, as an ETF entry is.
        return WrapBound<TBasisTradeModeItem>(Node);
    }
};

} // namespace

Ref<IBasisTradeModeList> CreateTradeModeList(Ref<IXMLParser> Parser, Ref<IXMLDOMNode> Node,
                                             Ref<IBasisControllor> Controllor) {
    // The list inherits its constructors as well, so these three arguments go unchanged to the
    // base, and a change to the base's constructor shows up here.
    return Make<TBasisTradeModeList>(std::move(Parser), std::move(Node), std::move(Controllor));
}

} // namespace Vantrel::Basis
