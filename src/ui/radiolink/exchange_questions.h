// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

namespace orvel {

class CloneDriver;
class Prompter;

// Puts the two questions an exchange with the radio may raise to the user: Retry or Cancel when
// the radio stops answering, and the warning when the radio is not this model. The warning's
// connection lives as long as `context`.
void askTheUserDuring(CloneDriver& driver, Prompter& prompter, QObject* context);

} // namespace orvel
