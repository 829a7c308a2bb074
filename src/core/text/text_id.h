// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text of the string table by name: the one place where a text id is declared. A new
// text is a new enumerator here (the next free id) and an entry in string_table_entries.cpp;
// a test checks that every name has an English and a Chinese text.

#include <array>
#include <cstdint>

namespace orvel {

enum class Text : std::uint16_t {
    File = 1000,                                   // "&File"
    NewItem = 1001,                                // "&New"
    OpenItem = 1002,                               // "&Open"
    SaveItem = 1003,                               // "&Save"
    SaveAs = 1004,                                 // "Save &As"
    PrintItem = 1005,                              // "&Print"
    Exit = 1006,                                   // "E&xit"
    Model = 1007,                                  // "&Model"
    ModelInformationItem = 1008,                   // "&Model Information"
    EditItem = 1009,                               // "&Edit"
    OptionalFeaturesItem = 1010,                   // "&Optional Features"
    KeyAssignmentItem = 1011,                      // "&Key Assignment"
    DTMFItem = 1012,                               // "&DTMF"
    TestFrequencyItem = 1013,                      // "&Test Frequency"
    EmbeddedMessageItem = 1014,                    // "Embedded &Message"
    Program = 1015,                                // "&Program"
    ReadFromRadio = 1016,                          // "&Read from Radio"
    WriteToRadio = 1017,                           // "&Write to Radio"
    TestModeItem = 1018,                           // "&Test Mode"
    Tools = 1019,                                  // "&Tools"
    RadioInformationItem = 1020,                   // "&Radio Information"
    Setup = 1021,                                  // "&Setup"
    CommunicationPortItem = 1022,                  // "&Communication Port"
    LanguageSetupItem = 1023,                      // "&Language Setup"
    Help = 1024,                                   // "&Help"
    HelpTopics = 1025,                             // "&Help Topics"
    AboutOrvelItem = 1026,                         // "&About Orvel"
    New = 1027,                                    // "New"
    Open = 1028,                                   // "Open"
    Save = 1029,                                   // "Save"
    Print = 1030,                                  // "Print"
    Read = 1031,                                   // "Read"
    Write = 1032,                                  // "Write"
    RadioItem = 1033,                              // "&RADIO"
    AboutOrvel = 1034,                             // "About Orvel"
    EnglishItem = 1035,                            // "&English"
    ChineseItem = 1036,                            // "&Chinese"
    Copy = 1037,                                   // "Copy"
    Paste = 1038,                                  // "Paste"
    Clear = 1039,                                  // "Clear"
    More = 1040,                                   // "&More"
    ChannelEditItem = 1041,                        // "Channel E&dit"
    QTDQTDeviation = 1042,                         // "QT/DQT Deviation"
    QTDeviation = 1043,                            // "QT Deviation"
    DQTDeviation = 1044,                           // "DQT Deviation"
    Apply = 1045,                                  // "Apply"
    Close = 1046,                                  // "Close"
    On = 1100,                                     // "On"
    Off = 1101,                                    // "Off"
    OK = 1102,                                     // "&OK"
    Cancel = 1103,                                 // "&Cancel"
    None = 1104,                                   // "None"
    Auto = 1105,                                   // "Auto"
    FileName = 1106,                               // "File Name"
    AllDataWillBeCleared = 1107,                   // "All data will be cleared."
    Warning = 1108,                                // "Warning"
    KVDDataFilesDatDat = 1109,                     // "KVD Data Files (*.dat)|*.dat"
    FileHasBeenModifiedSaveIt = 1110,              // "File has been modified, save it now?"
    FileHasnTBeenSavedSave = 1111,                 // "File hasn't been saved, save it now?"
    IncorrectFileType = 1112,                      // "Incorrect File Type."
    Error = 1113,                                  // "Error"
    Disable = 1114,                                // "Disable"
    Enable = 1115,                                 // "Enable"
    RXFreq = 1200,                                 // "RX Freq"
    RXStep = 1201,                                 // "RX Step"
    TXFreq = 1202,                                 // "TX Freq"
    TXStep = 1203,                                 // "TX Step"
    ChannelEdit = 1204,                            // "Channel Edit"
    Channel = 1205,                                // "Channel"
    Frequency = 1206,                              // "Frequency"
    Receive = 1207,                                // "Receive"
    RX = 1208,                                     // "RX"
    Transmit = 1209,                               // "Transmit"
    TX = 1210,                                     // "TX"
    Decode = 1211,                                 // "Decode"
    Encode = 1212,                                 // "Encode"
    TXPower = 1213,                                // "TX Power"
    Low = 1214,                                    // "Low"
    High = 1215,                                   // "High"
    WN = 1216,                                     // "W/N"
    Wide = 1217,                                   // "Wide"
    Narrow = 1218,                                 // "Narrow"
    Scan = 1219,                                   // "Scan"
    Del = 1220,                                    // "Del"
    Add = 1221,                                    // "Add"
    Option = 1222,                                 // "Option"
    Signalling = 1223,                             // "Signalling"
    WideNarrow = 1224,                             // "Wide/Narrow"
    SPUnmute = 1225,                               // "SP Unmute"
    Carrier = 1226,                                // "Carrier"
    BusyChannelLockout = 1227,                     // "Busy Channel Lockout"
    BeatShift = 1228,                              // "Beat Shift"
    FrequencyIsOutOfRange = 1229,                  // "Frequency is out of range."
    To = 1230,                                     // "to"
    ReceiveFrequency = 1231,                       // "Receive Frequency"
    TransmitFrequency = 1232,                      // "Transmit Frequency"
    OptionSignalling = 1233,                       // "Option Signalling"
    TXHighPower = 1234,                            // "TX High Power"
    ChannelCopy = 1235,                            // "Channel Copy"
    FrequencyCopy = 1236,                          // "Frequency Copy"
    QTDQTCopy = 1237,                              // "QT/DQT Copy"
    ChannelIsOutOfRange = 1238,                    // "Channel is out of range."
    CH = 1239,                                     // "CH"
    OffsetFreq = 1240,                             // "Offset Freq"
    Off2 = 1241,                                   // "off"
    Plus = 1242,                                   // "Plus"
    Minus = 1243,                                  // "Minus"
    Split = 1244,                                  // "Split"
    VFO = 1245,                                    // "VFO"
    Step = 1246,                                   // "Step"
    Name = 1247,                                   // "Name"
    Mid = 1248,                                    // "Mid"
    Yes = 1249,                                    // "yes"
    No = 1250,                                     // "no"
    Compand = 1251,                                // "Compand"
    Scramble = 1252,                               // "Scramble"
    VOX = 1253,                                    // "VOX"
    BCL = 1254,                                    // "BCL"
    ScanAdd = 1255,                                // "Scan Add"
    TxStop = 1256,                                 // "Tx Stop"
    Edit = 1257,                                   // " Edit"
    PrintOutList = 1300,                           // "Print Out List"
    MemoryChannel = 1301,                          // "Memory Channel"
    StartEnd = 1302,                               // "Start-End"
    SelectAll = 1303,                              // "Select &All"
    ClearAll = 1304,                               // "C&lear all"
    HollenCommunicationsCoLtd = 1305,              // "Hollen Communications Co., Ltd."
    PleaseSelectPrintingItems = 1306,              // "Please select printing items."
    HollenOrvelRadioProgrammingInformation = 1307, // "Hollen Orvel Radio Programming Information"
    ModelType = 1308,                              // "Model Type"
    ModelInformation = 1309,                       // "Model Information"
    KeyAssignment = 1310,                          // "Key Assignment"
    MonitorMoni = 1311,                            // "Monitor(Moni)"
    MonitorToggle = 1312,                          // "Monitor Toggle"
    MonitorMomentary = 1313,                       // "Monitor Momentary"
    SquelchOff = 1314,                             // "Squelch Off"
    TestFrequency = 1315,                          // "Test Frequency"
    EmbeddedMessage = 1316,                        // "Embedded Message"
    CommunicationPort = 1317,                      // "Communication Port"
    COM = 1318,                                    // "COM"
    LanguageSetup = 1319,                          // "Language Setup"
    LanguageMode = 1320,                           // "Language Mode"
    English = 1321,                                // "English"
    Chinese = 1322,                                // "Chinese"
    RadioProgrammingSoftware = 1323,               // "RADIO PROGRAMMING SOFTWARE"
    FOR = 1324,                                    // "FOR"
    Version = 1325,                                // "VERSION"
    Release = 1326,                                // "RELEASE"
    Copyright = 1327,                              // "COPYRIGHT"
    ALLRightsReserved = 1328,                      // "ALL RIGHTS RESERVED"
    FrequencyDataWillBeCleared = 1329,             // "Frequency data will be cleared."
    RadioInformation = 1330,                       // "Radio Information"
    SerialNumber = 1331,                           // "Serial Number"
    IfYouChangedTestFrequencyData = 1332,          // "If you changed Test Frequency data,"
    FirstExecuteWriteToRadioBefore = 1333,  // "First execute write to radio before the Test Mode."
    About = 1334,                           // "About"
    From = 1335,                            // "From"
    To2 = 1336,                             // "To"
    OptionalFeatures = 1400,                // "Optional Features"
    KeyLock = 1401,                         // "Key Lock"
    FrontKeyEncoder = 1402,                 // "Front Key/Encoder"
    FrontKey = 1403,                        // "Front Key"
    TimeOutTimer = 1404,                    // "Time Out Timer"
    TOTPreAlertS = 1405,                    // "TOT Pre-Alert [s]"
    TOTRekeyTimeS = 1406,                   // "TOT Rekey Time [s]"
    TOTResetTimeS = 1407,                   // "TOT Reset Time [s]"
    SquelchLevel = 1408,                    // "Squelch Level"
    BackgroundLamp = 1409,                  // "Background Lamp"
    VOXGain = 1410,                         // "VOX Gain"
    Low1 = 1411,                            // "Low(1)"
    Medium2 = 1412,                         // "Medium(2)"
    High3 = 1413,                           // "High(3)"
    BeepTone = 1414,                        // "Beep Tone"
    BatterySave = 1415,                     // "Battery Save"
    Duplex = 1416,                          // "Duplex"
    CopyWithCable = 1417,                   // "Copy With Cable"
    SelfProgrammingMode = 1418,             // "Self Programming Mode"
    ANI = 1419,                             // "ANI"
    ANIFunction = 1420,                     // "ANI Function"
    GroupNo = 1421,                         // "Group No."
    LocalIDNo = 1422,                       // "Local ID No."
    IDNo = 1423,                            // "ID No."
    IDName = 1424,                          // "ID Name"
    Color1 = 1425,                          // "Color 1"
    Color2 = 1426,                          // "Color 2"
    Color3 = 1427,                          // "Color 3"
    DisplayChannelName = 1428,              // "Display Channel Name"
    APO = 1429,                             // "APO"
    ScanModes = 1430,                       // "Scan Modes"
    VOXGainLever = 1431,                    // "VOX Gain Lever"
    VOXDelayTime = 1432,                    // "VOX Delay Time"
    VOXInhibitOnReceive = 1433,             // "VOX Inhibit on Receive"
    RogerTime = 1434,                       // "Roger Time"
    Lamp = 1435,                            // "Lamp"
    Msgmode = 1436,                         // "MsgMode"
    InhibitReceiverWhenRadioWorking = 1437, // "Inhibit Receiver When Radio Working"
    RadioPassword = 1438,                   // "Radio Password"
    PoweronMsg = 1439,                      // "PowerOn Msg"
    ChannelDis = 1440,                      // "Channel Dis"
    KeylockMode = 1441,                     // "KeyLock Mode"
    PasswordPin = 1442,                     // "Password Pin"
    PowerOn = 1443,                         // "Power On"
    Min = 1444,                             // "min "
    Mode = 1445,                            // " mode"
    Lock = 1446,                            // "Lock"
    Time = 1447,                            // "Time"
    Keyupdn = 1448,                         // "Key&UPDN"
    Key = 1449,                             // "Key"
    All = 1450,                             // "All"
    S = 1451,                               // "S"
    H = 1452,                               // "H"
    Radio = 1453,                           // "Radio"
    DC = 1454,                              // "DC"
    MSG = 1455,                             // "MSG"
    Seek = 1456,                            // "Seek"
    DTMF = 1500,                            // "DTMF"
    AutodialMemory = 1501,                  // "Autodial Memory"
    DTMFSpeedDigitS = 1502,                 // "DTMF Speed [Digit/s]"
    FirstDigitTimeMs = 1503,                // "First Digit Time [ms]"
    FirstDigitDelayMs = 1504,               // "First Digit Delay [ms]"
    NoOfDTMFKeys = 1505,                    // "No. of DTMF Keys"
    T12Keys = 1506,                         // "12 Keys"
    T16Keys = 1507,                         // "16 Keys"
    AndToneMs = 1508,                       // "* and # Tone [ms]"
    DKeyAssignment = 1509,                  // "D Key Assignment"
    DCode = 1510,                           // "D Code"
    Both = 1511,                            // "Both"
    BeginOfTXCode = 1512,                   // "Begin of TX code"
    EndOfTXCode = 1513,                     // "End of TX code"
    DTMFHoldTime = 1514,                    // "DTMF Hold Time"
    StoreSendItem = 1515,                   // "Store && Send"
    DTMFSignalling = 1516,                  // "DTMF Signalling"
    CodeSquelch = 1517,                     // "Code Squelch"
    SelectiveCall = 1518,                   // "Selective Call"
    IntermediateCode = 1519,                // "Intermediate Code"
    GroupCode = 1520,                       // "Group Code"
    CallAlert = 1521,                       // "Call Alert"
    Normal = 1522,                          // "Normal"
    Continuous = 1523,                      // "Continuous"
    Transpond = 1524,                       // "Transpond"
    Alert = 1525,                           // "Alert"
    IDCode = 1526,                          // "ID Code"
    TranspondCodeADM1 = 1527,               // "Transpond Code (ADM1)"
    AutoResetTimerS = 1528,                 // "Auto Reset Timer [s]"
    ClearToTranspond = 1529,                // "Clear to Transpond"
    InvalidData = 1530,                     // "Invalid Data"
    StoreSendItem2 = 1531,                  // "Store & Send"
    CannotOpenCommunicationPort = 1600,     // "Cannot Open Communication Port."
    ReadDataFromRadio = 1601,               // "Read data from radio."
    DoYouWishToContinue = 1602,             // "Do you wish to continue?"
    WriteDataToRadio = 1603,                // "Write data to radio."
    CompletionPercentage = 1604,            // "Completion percentage"
    TestMode = 1605,                        // "Test Mode"
    PleaseWaitForReadingTuningData = 1606,  // "Please wait for reading tuning data."
    CheckConnectionRetryOrCancel = 1607,    // "Check Connection. Retry or Cancel?"
    ReadingCompleted = 1608,                // "Reading completed!"
    WritingCompleted = 1609,                // "Writing completed!"
    ModelTypeIsWrong = 1610,                // "Model type is wrong!"
    TestFrequencyMismatch = 1611,           // "Test Frequency mismatch."
    ExecuteReadDataFromRadio = 1612,        // "Execute read data from radio"
    OrWriteToRadio = 1613,                  // "or write to radio"
    TestChannel = 1614,                     // "Test Channel"
    TestSignalling = 1615,                  // "Test Signalling"
    TuningMode = 1616,                      // "&Tuning Mode"
    QTFineDeviation = 1617,                 // "QT Fine Deviation"
    QTFineDeviationNarrow = 1618,           // "QT Fine Deviation - Narrow"
    DQTFineDeviation = 1619,                // "DQT Fine Deviation"
    DQTFineDeviationNarrow = 1620,          // "DQT Fine Deviation - Narrow"
    RFHighPower = 1621,                     // "RF High Power"
    RFLowPower = 1622,                      // "RF Low Power"
    SMeterS1Level = 1623,                   // "S-Meter S1 Level"
    SMeterFullLevel = 1624,                 // "S-Meter Full Level"
    SquelchOpen = 1625,                     // "Squelch(Open)"
    SquelchTight = 1626,                    // "Squelch(Tight)"
    BatteryWarningLevel = 1627,             // "Battery Warning Level"
    VOXLevel = 1628,                        // "VOX Level"
    Sensitivity = 1629,                     // "Sensitivity"
    AllTuningDataPrintOut = 1630,           // "All tuning data print out."
    Test = 1631,                            // "Test"
    Center = 1632,                          // "Center"
    ReadDataFromRadio2 = 1633,              // "Read data from radio"
    WriteDataToRadio2 = 1634,               // "Write data to radio"
    TuningModeSelection = 1635,             // "Tuning Mode Selection"
    AllTuningData = 1636,                   // "All Tuning Data"
    Others = 1637,                          // "Others"
    ModelTypeIsWrong2 = 1638,               // "Model type is wrong."
    CHOverflow = 1639,                      // "CH overflow"
    LastChannelWillBeDeleted = 1640,        // "Last channel will be deleted."
    TheFollowingSettingIsIncorrect = 1641,  // "The following setting is incorrect."
    Warning2 = 1642,                        // "warning"
    OffsetIsOutOfRange = 1643,              // "offset is out of range"
    PasswordMustBe4Digits = 1644,           // "Password must be 4 digits"
    ANINAME = 1645,                         // "ANI NAME"
    ScramblerNo = 1646,                     // "Scrambler No."
    Manual = 1647,                          // "Manual"
    DefaultModel = 1648,                    // "Default Model"
    Custom = 1649,                          // "Custom:"
    TheDataWillBeChanged = 1650,            // "The Data will be changed!"
    ApplyChanges = 1651,                    // "Apply changes?"
    NowReading = 1652,                      // "Now Reading !"
    NowWritting = 1653,                     // "Now Writting !"
    ExportChannels = 1700,                  // "Export Channels…"
    ImportChannels = 1701,                  // "Import Channels…"
    OpenBackupsFolder = 1702,               // "Open Backups Folder"
    ChannelListsCsv = 1703,                 // "Channel lists (*.csv)"
    PlaceEachRowInTheChannel =
        1704,            // "Place each row in the channel its Location column names?\..."
    FirstChannel = 1705, // "First channel:"
    TheseRowsCannotBeStored = 1706,   // "These rows cannot be stored:"
    StoreTheOtherRowsNoStores = 1707, // "Store the other rows? No stores nothing."
    TheFileHasNoChannelList = 1708, // "The file has no channel list header (no Frequency column)."
    ColumnsNotUsed = 1709,          // "Columns not used: "
    ChannelsExported = 1710,        // "Channels exported: "
    ChannelsImported = 1711,        // "Channels imported: "
    CannotWriteTheFile = 1712,      // "Cannot write the file."
    CannotReadTheFile = 1713,       // "Cannot read the file."
    TheBackupOfTheReadCould = 1714, // "The backup of the read could not be saved."
    NamesChangedToFitTheRadio = 1715, // "Names changed to fit the radio:"
    TheListNumbersItsLocationsFrom =
        1716, // "The list numbers its locations from 0. Store its rows in ..."
    TheseChannelsAreInUseAnd = 1717,   // "These channels are in use and would be replaced: "
    ReplaceThemNoStoresNothing = 1718, // "Replace them? No stores nothing."
    ThisNameStandsForMoreThan =
        1719, // "%1\n\nThis name stands for more than one file in the fold..."
    AlreadyExistsDoYouWantTo = 1720,       // "%1 already exists.\nDo you want to replace it?"
    Line = 1739,                           // "Line %1: "
    LocationIsNotAChannelNumber = 1740,    // "location is not a channel number 1-128"
    NoChannelLeftAfter128 = 1741,          // "no channel left after 128"
    ChannelAlreadyGivenByAnEarlier = 1742, // "channel already given by an earlier row"
    FrequencyIsNotANumber = 1743,          // "frequency is not a number"
    FrequencyIsOutsideTheBand = 1744,      // "frequency is outside the band"
    FrequencyIsNotOnThe5 = 1745,           // "frequency is not on the 5 kHz or 6.25 kHz raster"
    UnknownDuplex = 1746,                  // "unknown duplex"
    UnknownToneMode = 1747,                // "unknown tone mode"
    UnknownCrossMode = 1748,               // "unknown cross mode"
    CtcssToneTheRadioDoesNot = 1749,       // "CTCSS tone the radio does not have"
    DCSCodeTheRadioDoesNot = 1750,         // "DCS code the radio does not have"
    UnknownDCSPolarity = 1751,             // "unknown DCS polarity"
    ModeTheRadioCannotDo = 1752,           // "mode the radio cannot do"
    UnknownPower = 1753,                   // "unknown power"
    MoreFieldsThanTheHeaderHas =
        1754,            // "more fields than the header has columns (a decimal comma?)"
    NoPort = 1760,       // "(no port)"
    OtherPort = 1761,    // "Other Port..."
    OtherPort2 = 1762,   // "Other Port (%1)..."
    VirtualRadio = 1763, // "Virtual radio"
    SerialPortChooseOneOrType = 1764,    // "Serial port (choose one, or type a device path):"
    NoProgramCouldShowTheBackups = 1765, // "No program could show the backups folder. It is here:"
    StopWritingTheRadioMayThen =
        1766,           // "Stop writing?\nThe radio may then hold part of the new da..."
    CompareWith = 1780, // "Compare With…"
    Compare = 1781,     // "Compare"
    WhatDiffersFromTheDataIn = 1782,       // "What differs from the data in this window to %1:"
    NoDifferences = 1783,                  // "No differences."
    TheBackupOfTheWriteCould = 1784,       // "The backup of the write could not be saved."
    UndoItem = 1800,                       // "&Undo"
    RedoItem = 1801,                       // "&Redo"
    Undo = 1802,                           // "Undo"
    Redo = 1803,                           // "Redo"
    T1Channel = 1804,                      // "1 Channel"
    Channels = 1805,                       // "%1 Channels"
    EditChannel = 1806,                    // "Edit Channel %1"
    Paste2 = 1807,                         // "Paste %1"
    Clear2 = 1808,                         // "Clear %1"
    Delete = 1809,                         // "Delete %1"
    Insert = 1810,                         // "Insert %1"
    ChannelsLeftOutAfterChannel128 = 1811, // "Channels left out after channel 128: %1"
    ChannelsInUseThatWillBe = 1812,        // "Channels in use that will be overwritten: %1"
    ChannelsInUseThatWillBe2 = 1813,       // "Channels in use that will be deleted: %1"
    Continue = 1814,                       // "Continue?"
    MoveUpItem = 1815,                     // "Move &Up"
    MoveDownItem = 1816,                   // "Move &Down"
    SortByFrequencyItem = 1817,            // "Sort by &Frequency"
    SortByNameItem = 1818,                 // "Sort by &Name"
    MoveUp = 1819,                         // "Move %1 Up"
    MoveDown = 1820,                       // "Move %1 Down"
    SortByFrequency = 1821,                // "Sort %1 by Frequency"
    SortByName = 1822,                     // "Sort %1 by Name"
    EditChannelItem = 1823,                // "&Edit Channel..."
    Find = 1824,                           // "&Find..."
    FindNext = 1825,                       // "Find &Next"
    AChannelNameOrTheStart = 1826,         // "A channel name, or the start of a frequency:"
    NoChannelMatches = 1827,               // "No channel matches \"%1\"."
    View = 1828,                           // "&View"
    NameColumn = 1829,                     // "&Name Column"
    Move = 1830,                           // "Move %1"
    RecentFiles = 1840,                    // "Recent &Files"
    ClearTheList = 1841,                   // "Clear the List"
    TheFileNoLongerExistsIt =
        1842,                // "The file %1 no longer exists; it has been taken off the r..."
    ThisProgramOrvel = 1843, // "This program: Orvel %1"
    FreeSoftwareLicenceGNUGPLVersion = 1844, // "Free software, licence GNU GPL version 3 or later."
    PrintItem2 = 1845,                       // "&Print…"
    PrintPreview = 1846,                     // "Print Pre&view…"
    ExportPDF = 1847,                        // "Export P&DF…"
    PDFDocumentsPdf = 1848,                  // "PDF documents (*.pdf)"
    PageOf = 1849,                           // "Page %1 of %2"
    Name2 = 1850,                            // "Name"
    Contents = 1851,                         // "Contents"
    Back = 1852,                             // "Back"
    Forward = 1853,                          // "Forward"
    Search = 1854,                           // "Search:"
    OrvelHelp = 1855,                        // "Orvel Help"
    ChannelsInUse = 1856,                    // "Channels in use: %1"
    VerifyAfterWriting = 1900,               // "&Verify After Writing"
    ReadingBack = 1901,                      // "Reading Back"
    WritingCompletedAndVerifiedTheRadio =
        1902, // "Writing completed and verified: the radio holds what was ..."
    TheRadioDoesNotHoldWhat = 1903,      // "The radio does not hold what was written"
    TheRadioReadBackAfterWriting = 1904, // "the radio, read back after writing"
    WritingCompletedButTheRadioCould =
        1905,                      // "Writing completed, but the radio could not be read back t..."
    AnotherFile = 1906,            // "Another &File…"
    TheRadioItem = 1907,           // "The &Radio…"
    TheRadio = 1908,               // "the radio"
    TheRadioSMemoryDoesNot = 1909, // "The radio's memory does not look like an Orvel's (model n..."
    WriteToSeveralRadiosItem = 1910,   // "Write to &Several Radios…"
    WriteToSeveralRadios = 1911,       // "Write to Several Radios"
    ConnectARadioThenPressNext = 1912, // "Connect a radio, then press Next. Stop ends the run."
    Written = 1913,                    // "Written: %1"
    Failed = 1914,                     // "Failed: %1"
    Verified = 1915,                   // "Verified: %1"
    Next = 1916,                       // "&Next"
    Stop = 1917,                       // "&Stop"
    TheSettingsFileCannotBeUsed =
        1920, // "The settings file %1 cannot be used (%2). The default set..."
    TheSettingsWereNotSavedTo = 1921, // "The settings were not saved to %1: %2"
    TheDataTheRadioSentDo = 1935, // "The data the radio sent do not look like an Orvel's (mode..."
    TheWriteStoppedBeforeAnyDeviation =
        1936, // "The write stopped before any deviation value was sent: th..."
    TheWriteStoppedAfterTheRadio =
        1937,                     // "The write stopped after the radio had taken %1 of the 10 ..."
    TheSameNameAsChannel = 1965,  // ", the same name as channel %1"
    TheSameNameAsChannels = 1966, // ", the same name as channels %1"
    AndMore = 1967,               // " and %1 more"
    NothingWasPastedTheTextOn =
        1968, // "Nothing was pasted: the text on the clipboard is not a ch..."
    NothingWasPastedTheClipboardHolds =
        1969,                // "Nothing was pasted: the clipboard holds neither channels ..."
    TheFileIsNotUTF8 = 1970, // "The file is not UTF-8 text: it has NUL bytes, as UTF-16 t..."
};

// Every name above, for the check that each has an English and a Chinese text.
inline constexpr std::array kAllTexts{
    Text::File,
    Text::NewItem,
    Text::OpenItem,
    Text::SaveItem,
    Text::SaveAs,
    Text::PrintItem,
    Text::Exit,
    Text::Model,
    Text::ModelInformationItem,
    Text::EditItem,
    Text::OptionalFeaturesItem,
    Text::KeyAssignmentItem,
    Text::DTMFItem,
    Text::TestFrequencyItem,
    Text::EmbeddedMessageItem,
    Text::Program,
    Text::ReadFromRadio,
    Text::WriteToRadio,
    Text::TestModeItem,
    Text::Tools,
    Text::RadioInformationItem,
    Text::Setup,
    Text::CommunicationPortItem,
    Text::LanguageSetupItem,
    Text::Help,
    Text::HelpTopics,
    Text::AboutOrvelItem,
    Text::New,
    Text::Open,
    Text::Save,
    Text::Print,
    Text::Read,
    Text::Write,
    Text::RadioItem,
    Text::AboutOrvel,
    Text::EnglishItem,
    Text::ChineseItem,
    Text::Copy,
    Text::Paste,
    Text::Clear,
    Text::More,
    Text::ChannelEditItem,
    Text::QTDQTDeviation,
    Text::QTDeviation,
    Text::DQTDeviation,
    Text::Apply,
    Text::Close,
    Text::On,
    Text::Off,
    Text::OK,
    Text::Cancel,
    Text::None,
    Text::Auto,
    Text::FileName,
    Text::AllDataWillBeCleared,
    Text::Warning,
    Text::KVDDataFilesDatDat,
    Text::FileHasBeenModifiedSaveIt,
    Text::FileHasnTBeenSavedSave,
    Text::IncorrectFileType,
    Text::Error,
    Text::Disable,
    Text::Enable,
    Text::RXFreq,
    Text::RXStep,
    Text::TXFreq,
    Text::TXStep,
    Text::ChannelEdit,
    Text::Channel,
    Text::Frequency,
    Text::Receive,
    Text::RX,
    Text::Transmit,
    Text::TX,
    Text::Decode,
    Text::Encode,
    Text::TXPower,
    Text::Low,
    Text::High,
    Text::WN,
    Text::Wide,
    Text::Narrow,
    Text::Scan,
    Text::Del,
    Text::Add,
    Text::Option,
    Text::Signalling,
    Text::WideNarrow,
    Text::SPUnmute,
    Text::Carrier,
    Text::BusyChannelLockout,
    Text::BeatShift,
    Text::FrequencyIsOutOfRange,
    Text::To,
    Text::ReceiveFrequency,
    Text::TransmitFrequency,
    Text::OptionSignalling,
    Text::TXHighPower,
    Text::ChannelCopy,
    Text::FrequencyCopy,
    Text::QTDQTCopy,
    Text::ChannelIsOutOfRange,
    Text::CH,
    Text::OffsetFreq,
    Text::Off2,
    Text::Plus,
    Text::Minus,
    Text::Split,
    Text::VFO,
    Text::Step,
    Text::Name,
    Text::Mid,
    Text::Yes,
    Text::No,
    Text::Compand,
    Text::Scramble,
    Text::VOX,
    Text::BCL,
    Text::ScanAdd,
    Text::TxStop,
    Text::Edit,
    Text::PrintOutList,
    Text::MemoryChannel,
    Text::StartEnd,
    Text::SelectAll,
    Text::ClearAll,
    Text::HollenCommunicationsCoLtd,
    Text::PleaseSelectPrintingItems,
    Text::HollenOrvelRadioProgrammingInformation,
    Text::ModelType,
    Text::ModelInformation,
    Text::KeyAssignment,
    Text::MonitorMoni,
    Text::MonitorToggle,
    Text::MonitorMomentary,
    Text::SquelchOff,
    Text::TestFrequency,
    Text::EmbeddedMessage,
    Text::CommunicationPort,
    Text::COM,
    Text::LanguageSetup,
    Text::LanguageMode,
    Text::English,
    Text::Chinese,
    Text::RadioProgrammingSoftware,
    Text::FOR,
    Text::Version,
    Text::Release,
    Text::Copyright,
    Text::ALLRightsReserved,
    Text::FrequencyDataWillBeCleared,
    Text::RadioInformation,
    Text::SerialNumber,
    Text::IfYouChangedTestFrequencyData,
    Text::FirstExecuteWriteToRadioBefore,
    Text::About,
    Text::From,
    Text::To2,
    Text::OptionalFeatures,
    Text::KeyLock,
    Text::FrontKeyEncoder,
    Text::FrontKey,
    Text::TimeOutTimer,
    Text::TOTPreAlertS,
    Text::TOTRekeyTimeS,
    Text::TOTResetTimeS,
    Text::SquelchLevel,
    Text::BackgroundLamp,
    Text::VOXGain,
    Text::Low1,
    Text::Medium2,
    Text::High3,
    Text::BeepTone,
    Text::BatterySave,
    Text::Duplex,
    Text::CopyWithCable,
    Text::SelfProgrammingMode,
    Text::ANI,
    Text::ANIFunction,
    Text::GroupNo,
    Text::LocalIDNo,
    Text::IDNo,
    Text::IDName,
    Text::Color1,
    Text::Color2,
    Text::Color3,
    Text::DisplayChannelName,
    Text::APO,
    Text::ScanModes,
    Text::VOXGainLever,
    Text::VOXDelayTime,
    Text::VOXInhibitOnReceive,
    Text::RogerTime,
    Text::Lamp,
    Text::Msgmode,
    Text::InhibitReceiverWhenRadioWorking,
    Text::RadioPassword,
    Text::PoweronMsg,
    Text::ChannelDis,
    Text::KeylockMode,
    Text::PasswordPin,
    Text::PowerOn,
    Text::Min,
    Text::Mode,
    Text::Lock,
    Text::Time,
    Text::Keyupdn,
    Text::Key,
    Text::All,
    Text::S,
    Text::H,
    Text::Radio,
    Text::DC,
    Text::MSG,
    Text::Seek,
    Text::DTMF,
    Text::AutodialMemory,
    Text::DTMFSpeedDigitS,
    Text::FirstDigitTimeMs,
    Text::FirstDigitDelayMs,
    Text::NoOfDTMFKeys,
    Text::T12Keys,
    Text::T16Keys,
    Text::AndToneMs,
    Text::DKeyAssignment,
    Text::DCode,
    Text::Both,
    Text::BeginOfTXCode,
    Text::EndOfTXCode,
    Text::DTMFHoldTime,
    Text::StoreSendItem,
    Text::DTMFSignalling,
    Text::CodeSquelch,
    Text::SelectiveCall,
    Text::IntermediateCode,
    Text::GroupCode,
    Text::CallAlert,
    Text::Normal,
    Text::Continuous,
    Text::Transpond,
    Text::Alert,
    Text::IDCode,
    Text::TranspondCodeADM1,
    Text::AutoResetTimerS,
    Text::ClearToTranspond,
    Text::InvalidData,
    Text::StoreSendItem2,
    Text::CannotOpenCommunicationPort,
    Text::ReadDataFromRadio,
    Text::DoYouWishToContinue,
    Text::WriteDataToRadio,
    Text::CompletionPercentage,
    Text::TestMode,
    Text::PleaseWaitForReadingTuningData,
    Text::CheckConnectionRetryOrCancel,
    Text::ReadingCompleted,
    Text::WritingCompleted,
    Text::ModelTypeIsWrong,
    Text::TestFrequencyMismatch,
    Text::ExecuteReadDataFromRadio,
    Text::OrWriteToRadio,
    Text::TestChannel,
    Text::TestSignalling,
    Text::TuningMode,
    Text::QTFineDeviation,
    Text::QTFineDeviationNarrow,
    Text::DQTFineDeviation,
    Text::DQTFineDeviationNarrow,
    Text::RFHighPower,
    Text::RFLowPower,
    Text::SMeterS1Level,
    Text::SMeterFullLevel,
    Text::SquelchOpen,
    Text::SquelchTight,
    Text::BatteryWarningLevel,
    Text::VOXLevel,
    Text::Sensitivity,
    Text::AllTuningDataPrintOut,
    Text::Test,
    Text::Center,
    Text::ReadDataFromRadio2,
    Text::WriteDataToRadio2,
    Text::TuningModeSelection,
    Text::AllTuningData,
    Text::Others,
    Text::ModelTypeIsWrong2,
    Text::CHOverflow,
    Text::LastChannelWillBeDeleted,
    Text::TheFollowingSettingIsIncorrect,
    Text::Warning2,
    Text::OffsetIsOutOfRange,
    Text::PasswordMustBe4Digits,
    Text::ANINAME,
    Text::ScramblerNo,
    Text::Manual,
    Text::DefaultModel,
    Text::Custom,
    Text::TheDataWillBeChanged,
    Text::ApplyChanges,
    Text::NowReading,
    Text::NowWritting,
    Text::ExportChannels,
    Text::ImportChannels,
    Text::OpenBackupsFolder,
    Text::ChannelListsCsv,
    Text::PlaceEachRowInTheChannel,
    Text::FirstChannel,
    Text::TheseRowsCannotBeStored,
    Text::StoreTheOtherRowsNoStores,
    Text::TheFileHasNoChannelList,
    Text::ColumnsNotUsed,
    Text::ChannelsExported,
    Text::ChannelsImported,
    Text::CannotWriteTheFile,
    Text::CannotReadTheFile,
    Text::TheBackupOfTheReadCould,
    Text::NamesChangedToFitTheRadio,
    Text::TheListNumbersItsLocationsFrom,
    Text::TheseChannelsAreInUseAnd,
    Text::ReplaceThemNoStoresNothing,
    Text::ThisNameStandsForMoreThan,
    Text::AlreadyExistsDoYouWantTo,
    Text::Line,
    Text::LocationIsNotAChannelNumber,
    Text::NoChannelLeftAfter128,
    Text::ChannelAlreadyGivenByAnEarlier,
    Text::FrequencyIsNotANumber,
    Text::FrequencyIsOutsideTheBand,
    Text::FrequencyIsNotOnThe5,
    Text::UnknownDuplex,
    Text::UnknownToneMode,
    Text::UnknownCrossMode,
    Text::CtcssToneTheRadioDoesNot,
    Text::DCSCodeTheRadioDoesNot,
    Text::UnknownDCSPolarity,
    Text::ModeTheRadioCannotDo,
    Text::UnknownPower,
    Text::MoreFieldsThanTheHeaderHas,
    Text::NoPort,
    Text::OtherPort,
    Text::OtherPort2,
    Text::VirtualRadio,
    Text::SerialPortChooseOneOrType,
    Text::NoProgramCouldShowTheBackups,
    Text::StopWritingTheRadioMayThen,
    Text::CompareWith,
    Text::Compare,
    Text::WhatDiffersFromTheDataIn,
    Text::NoDifferences,
    Text::TheBackupOfTheWriteCould,
    Text::UndoItem,
    Text::RedoItem,
    Text::Undo,
    Text::Redo,
    Text::T1Channel,
    Text::Channels,
    Text::EditChannel,
    Text::Paste2,
    Text::Clear2,
    Text::Delete,
    Text::Insert,
    Text::ChannelsLeftOutAfterChannel128,
    Text::ChannelsInUseThatWillBe,
    Text::ChannelsInUseThatWillBe2,
    Text::Continue,
    Text::MoveUpItem,
    Text::MoveDownItem,
    Text::SortByFrequencyItem,
    Text::SortByNameItem,
    Text::MoveUp,
    Text::MoveDown,
    Text::SortByFrequency,
    Text::SortByName,
    Text::EditChannelItem,
    Text::Find,
    Text::FindNext,
    Text::AChannelNameOrTheStart,
    Text::NoChannelMatches,
    Text::View,
    Text::NameColumn,
    Text::Move,
    Text::RecentFiles,
    Text::ClearTheList,
    Text::TheFileNoLongerExistsIt,
    Text::ThisProgramOrvel,
    Text::FreeSoftwareLicenceGNUGPLVersion,
    Text::PrintItem2,
    Text::PrintPreview,
    Text::ExportPDF,
    Text::PDFDocumentsPdf,
    Text::PageOf,
    Text::Name2,
    Text::Contents,
    Text::Back,
    Text::Forward,
    Text::Search,
    Text::OrvelHelp,
    Text::ChannelsInUse,
    Text::VerifyAfterWriting,
    Text::ReadingBack,
    Text::WritingCompletedAndVerifiedTheRadio,
    Text::TheRadioDoesNotHoldWhat,
    Text::TheRadioReadBackAfterWriting,
    Text::WritingCompletedButTheRadioCould,
    Text::AnotherFile,
    Text::TheRadioItem,
    Text::TheRadio,
    Text::TheRadioSMemoryDoesNot,
    Text::WriteToSeveralRadiosItem,
    Text::WriteToSeveralRadios,
    Text::ConnectARadioThenPressNext,
    Text::Written,
    Text::Failed,
    Text::Verified,
    Text::Next,
    Text::Stop,
    Text::TheSettingsFileCannotBeUsed,
    Text::TheSettingsWereNotSavedTo,
    Text::TheDataTheRadioSentDo,
    Text::TheWriteStoppedBeforeAnyDeviation,
    Text::TheWriteStoppedAfterTheRadio,
    Text::TheSameNameAsChannel,
    Text::TheSameNameAsChannels,
    Text::AndMore,
    Text::NothingWasPastedTheTextOn,
    Text::NothingWasPastedTheClipboardHolds,
    Text::TheFileIsNotUTF8,
};

} // namespace orvel
