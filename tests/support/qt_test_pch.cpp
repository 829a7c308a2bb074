// SPDX-License-Identifier: GPL-3.0-or-later
// The translation unit that builds the Qt tests' shared precompiled header (OrvelTesting.cmake).
