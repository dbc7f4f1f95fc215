#pragma once

namespace veriz::test {

// Runs the test program without a display and with its own empty per-user
// folders, so no test reads or writes the settings of the person running it.
// Call before the application object is made.
void setUpTestEnvironment();

} // namespace veriz::test
