// The start's proof of the bond store: a small day of trading written with the store's own statements and read
// back with its own queries, in a transaction that the caller takes back. A file made by another program may
// differ from ours in any way that this does not notice.
#pragma once

namespace Vantrel::Bond {

class TConnection;

// Throws why the file does not give back what it was given, or cannot be written at all ("file cannot be
// written"). A failure of the file's system that may pass, such as a full disk, is thrown as SQLite gave it.
void ProveStore(TConnection& File);

} // namespace Vantrel::Bond
