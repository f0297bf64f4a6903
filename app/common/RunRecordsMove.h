#pragma once
#include <string>

namespace App {

// Earlier versions kept the session records and the analytics file in the data folder, beside
// the save. They belong in the state folder (Platform::Storage::StatePath), and move there on
// the first start that finds them (the holder of the data folder's lock calls this): a record
// or an event file already in the state folder is kept, with an older one of the same name
// joined before it (events) or left out (a session of the same name is the same session).
// Nothing moves where the state folder is the data folder. Returns how many entries moved.
int MoveRunRecordsToStateFolder();

}  // namespace App
