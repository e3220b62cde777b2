#include "Delay.h"

#include <chrono>
#include <thread>

namespace kv::ui {

void Delay(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kv::ui
