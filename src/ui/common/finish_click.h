// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message shown while a mouse press moves the focus (a box checks its entry when it is left)
// takes the release of that press: the clicked button stays down and would need a second
// click. Called right after such a message, this completes the click once the message is
// gone, as pressing the button by its access key would.

namespace orvel {

void finishClickAfterMessage();

} // namespace orvel
