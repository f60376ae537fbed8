// What the files of the doors family share; other families use doors.h.
#pragma once

namespace grubnik {

struct DispatchTables;

void RegisterSwitchHandlers(DispatchTables& tables);
void RegisterGateHandlers(DispatchTables& tables);

}  // namespace grubnik
