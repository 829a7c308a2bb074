// The translation unit that builds the Qt tests' shared precompiled header (OrvelTesting.cmake).
