// What the bond store says to its file, each on a file whose transaction the caller holds. The store's
// operations run these and nothing else, and so does the proof at the start, so that a file which passes it
// takes what a day of trading writes.
#pragma once

#include "uBondRows.h"
#include "uBondTables.h"
#include "uConnection.h"
#include "uDBModule.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Bond {

// The tables as this program creates them.
std::vector<TTableShape> BondTables();

// As the file holds it now.
int GreatestNo(TConnection& File, TNumberKind Kind);

// The registry ignores letter case, so another spelling finds the same pair.
std::optional<int> FindAccountPair(TConnection& File, std::string_view FutuAccount,
                                   std::string_view StockAccount);
void AddAccountPair(TConnection& File, int BasisNo, std::string_view FutuAccount,
                    std::string_view StockAccount);

// With its orders.
void DeleteRecord(TConnection& File, int ArbNo);

// What earlier days left unfilled counts as cancelled.
template <class TTable>
void CancelEarlierDays(TConnection& File);
void MarkStockReissued(TConnection& File, int ArbNo, bool Sell);
void MarkFutuReissued(TConnection& File, int ArbNo, TOpenClose Direction,
                      const std::optional<TOrderPurpose>& Purpose);

// Replaces an earlier row of the code.
void StoreBond(TConnection& File, const TBondInfoRow& Bond);
void DeleteBond(TConnection& File, std::string_view Code);

// Answers the new CombinId.
int AddCombin(TConnection& File, const TBondCombinRow& Combin);
void ReplaceMembers(TConnection& File, int CombinId, const TStrings& Members);
void DeleteCombin(TConnection& File, int CombinId);
// Those that have members, by CombinId, each with its members in the order stored.
std::vector<TBondCombinRow> LoadCombins(TConnection& File);

std::string ReadCTD(TConnection& File, std::string_view FutuCode);
void WriteCTD(TConnection& File, std::string_view FutuCode, std::string_view BondCode);
void DeleteCTD(TConnection& File, std::string_view FutuCode);

} // namespace Vantrel::Bond
