// The start's proof of the bond store: a small day of trading written with the store's own statements and read
// back with its own queries, in a transaction that the caller takes back. A file made by another program may
// differ from ours in any way that this does not notice.
#pragma once

namespace Vantrel::Bond {

class TConnection;

// Throws why the file does not give back what it was given, or SQLite's own failure when the file cannot be
// written at all. An SQLite failure keeps its code, so that the caller can let pass one that may, such as a
// full disk.
void ProveStore(TConnection& File);

} // namespace Vantrel::Bond
