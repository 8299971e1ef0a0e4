// The host's data on exchange-traded funds. Fields named Host are the host's own. The packed fields are
// unaligned: read them by value.
#pragma once

#include "uInterfaces.h"
#include "uText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

class IAccount;

enum class TCashFlag : char { InKind = '0', CashAllowed = '1', InCash = '2' };

#pragma pack(push, 1)

// One constituent, with its figures per creation unit.
struct TETFStockRec {
    std::array<char, 7> Code{};
    std::array<char, 21> Name{}; // GBK
    std::int32_t Amount = 0;
    TCashFlag CashFlag = TCashFlag::InKind;
    std::array<std::byte, 15> Host{};
    double CashAmount = 0; // what replaces a constituent that is paid in cash
};

struct TETFInfoRec {
    char Market = 0;
    std::array<char, 7> OrderCode{}; // first: creations and redemptions are ordered under it
    std::array<char, 7> FundCode{};  // second: the fund's shares are held and traded under it
    std::array<char, 7> CashCode{};  // third: the cash part is settled under it
    std::array<std::byte, 2> Host1{};
    std::int32_t UnitShares = 0; // fund shares in one creation unit
    std::array<std::byte, 4> Host2{};
    double UnitCash = 0; // the cash part of one unit
    std::array<std::byte, 916> Host3{};
    const std::vector<TETFStockRec>* StockList = nullptr;

    std::span<const TETFStockRec> Stocks() const {
        return StockList ? std::span(*StockList) : std::span<const TETFStockRec>();
    }
};

#pragma pack(pop)

static_assert(offsetof(TETFStockRec, Name) == 0x07 && offsetof(TETFStockRec, Amount) == 0x1C);
static_assert(offsetof(TETFStockRec, CashFlag) == 0x20 && offsetof(TETFStockRec, CashAmount) == 0x30);
static_assert(offsetof(TETFInfoRec, OrderCode) == 0x01 && offsetof(TETFInfoRec, FundCode) == 0x08);
static_assert(offsetof(TETFInfoRec, CashCode) == 0x0F && offsetof(TETFInfoRec, UnitShares) == 0x18);
static_assert(offsetof(TETFInfoRec, UnitCash) == 0x20 && offsetof(TETFInfoRec, StockList) == 0x3BC);

// A fund that an account may create and redeem.
struct TETFCode {
    std::string OrderCode;
    std::string Name;
};

// Any thread may call it.
class IETFManagerIntf : public virtual IInterface {
public:
    // Null for a code that the manager does not know. The record lasts as long as the manager.
    virtual const TETFInfoRec* GetETFInfo(std::string_view Code) = 0;
    // Whether the bound account's funds are loaded.
    virtual bool IsReady() = 0;
    // Null ends the binding.
    virtual void BindAccount(IAccount* Account) = 0;
};

} // namespace Vantrel
