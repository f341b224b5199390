// The pending-procedure pass shared by every unit.
#include "frame/script.h"

namespace frame {

void RunPendingProcs(PendingProc* entries, int32_t& count, ScriptContext* C, UnitRecord* R,
                     HostServices* S) {
  int32_t i = 0;
  while (i < count) {  // count is read afresh: procedures started in this pass run in it too
    if (entries[i].runner(C, R, S, entries[i].state) == 0) {
      for (int32_t j = i + 1; j < count; ++j) entries[j - 1] = entries[j];
      --count;
    } else {
      ++i;
    }
  }
}

}  // namespace frame
