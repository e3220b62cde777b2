#pragma once

namespace kv::ui {

// Blocks the interface thread: nothing repaints meanwhile, and input that arrives is handled
// afterwards, in order.
void Delay(int ms);

}  // namespace kv::ui
