#pragma once

namespace kit {

// How a run ended: its output complete on the device, stopped by the user, or failed.
enum class RunEnd { Complete, Cancelled, Failed };

}  // namespace kit
