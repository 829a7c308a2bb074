// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text of the string table by name: the one place where a text id is declared. A new
// text is a new enumerator here (the next free id), its name in kAllTexts and its entry in
// string_table_entries.cpp; the build checks that the table is sorted with each id once, and
// a test that every name has an English and a Chinese text.

#include <cstdint>

namespace orvel {

enum class Text : std::uint16_t {
    MenuFile = 1000,                   // "&File"
    MenuNew = 1001,                    // "&New"
    MenuOpen = 1002,                   // "&Open"
    MenuSave = 1003,                   // "&Save"
    MenuSaveAs = 1004,                 // "Save &As"
    MenuPrint = 1005,                  // "&Print"
    MenuExit = 1006,                   // "E&xit"
    MenuModel = 1007,                  // "&Model"
    MenuModelInformation = 1008,       // "&Model Information"
    MenuEdit = 1009,                   // "&Edit"
    MenuOptionalFeatures = 1010,       // "&Optional Features"
    MenuKeyAssignment = 1011,          // "&Key Assignment"
    MenuDtmf = 1012,                   // "&DTMF"
    MenuTestFrequency = 1013,          // "&Test Frequency"
    MenuEmbeddedMessage = 1014,        // "Embedded &Message"
    MenuProgram = 1015,                // "&Program"
    MenuReadFromRadio = 1016,          // "&Read from Radio"
    MenuWriteToRadio = 1017,           // "&Write to Radio"
    MenuTestMode = 1018,               // "&Test Mode"
    MenuTools = 1019,                  // "&Tools"
    MenuRadioInformation = 1020,       // "&Radio Information"
    MenuSetup = 1021,                  // "&Setup"
    MenuCommunicationPort = 1022,      // "&Communication Port"
    MenuLanguageSetup = 1023,          // "&Language Setup"
    MenuHelp = 1024,                   // "&Help"
    MenuHelpTopics = 1025,             // "&Help Topics"
    MenuAboutOrvel = 1026,             // "&About Orvel"
    New = 1027,                        // "New"
    Open = 1028,                       // "Open"
    Save = 1029,                       // "Save"
    Print = 1030,                      // "Print"
    Read = 1031,                       // "Read"
    Write = 1032,                      // "Write"
    MenuRadio = 1033,                  // "&RADIO"
    AboutOrvel = 1034,                 // "About Orvel"
    MenuEnglish = 1035,                // "&English"
    MenuChinese = 1036,                // "&Chinese"
    Copy = 1037,                       // "Copy"
    Paste = 1038,                      // "Paste"
    Clear = 1039,                      // "Clear"
    More = 1040,                       // "&More"
    MenuChannelEdit = 1041,            // "Channel E&dit"
    QtDqtDeviation = 1042,             // "QT/DQT Deviation"
    QtDeviation = 1043,                // "QT Deviation"
    DqtDeviation = 1044,               // "DQT Deviation"
    Apply = 1045,                      // "Apply"
    Close = 1046,                      // "Close"
    On = 1100,                         // "On"
    Off = 1101,                        // "Off"
    Ok = 1102,                         // "&OK"
    Cancel = 1103,                     // "&Cancel"
    None = 1104,                       // "None"
    Auto = 1105,                       // "Auto"
    FileName = 1106,                   // "File Name"
    AllDataWillBeCleared = 1107,       // "All data will be cleared."
    Warning = 1108,                    // "Warning"
    DataFileFilter = 1109,             // "KVD Data Files (*.dat)|*.dat"
    SaveModifiedFile = 1110,           // "File has been modified, save it now?"
    SaveUnsavedFile = 1111,            // "File hasn't been saved, save it now?"
    IncorrectFileType = 1112,          // "Incorrect File Type."
    Error = 1113,                      // "Error"
    Disable = 1114,                    // "Disable"
    Enable = 1115,                     // "Enable"
    RxFreq = 1200,                     // "RX Freq"
    RxStep = 1201,                     // "RX Step"
    TxFreq = 1202,                     // "TX Freq"
    TxStep = 1203,                     // "TX Step"
    ChannelEdit = 1204,                // "Channel Edit"
    Channel = 1205,                    // "Channel"
    Frequency = 1206,                  // "Frequency"
    Receive = 1207,                    // "Receive"
    Rx = 1208,                         // "RX"
    Transmit = 1209,                   // "Transmit"
    Tx = 1210,                         // "TX"
    Decode = 1211,                     // "Decode"
    Encode = 1212,                     // "Encode"
    TxPower = 1213,                    // "TX Power"
    Low = 1214,                        // "Low"
    High = 1215,                       // "High"
    WideNarrowShort = 1216,            // "W/N"
    Wide = 1217,                       // "Wide"
    Narrow = 1218,                     // "Narrow"
    Scan = 1219,                       // "Scan"
    Del = 1220,                        // "Del"
    Add = 1221,                        // "Add"
    Option = 1222,                     // "Option"
    Signalling = 1223,                 // "Signalling"
    WideNarrow = 1224,                 // "Wide/Narrow"
    SpUnmute = 1225,                   // "SP Unmute"
    Carrier = 1226,                    // "Carrier"
    BusyChannelLockout = 1227,         // "Busy Channel Lockout"
    BeatShift = 1228,                  // "Beat Shift"
    FrequencyIsOutOfRange = 1229,      // "Frequency is out of range."
    ToLower = 1230,                    // "to"
    ReceiveFrequency = 1231,           // "Receive Frequency"
    TransmitFrequency = 1232,          // "Transmit Frequency"
    OptionSignalling = 1233,           // "Option Signalling"
    TxHighPower = 1234,                // "TX High Power"
    ChannelCopy = 1235,                // "Channel Copy"
    FrequencyCopy = 1236,              // "Frequency Copy"
    QtDqtCopy = 1237,                  // "QT/DQT Copy"
    ChannelIsOutOfRange = 1238,        // "Channel is out of range."
    Ch = 1239,                         // "CH"
    OffsetFreq = 1240,                 // "Offset Freq"
    OffLower = 1241,                   // "off"
    Plus = 1242,                       // "Plus"
    Minus = 1243,                      // "Minus"
    Split = 1244,                      // "Split"
    Vfo = 1245,                        // "VFO"
    Step = 1246,                       // "Step"
    Name = 1247,                       // "Name"
    Mid = 1248,                        // "Mid"
    Yes = 1249,                        // "yes"
    No = 1250,                         // "no"
    Compand = 1251,                    // "Compand"
    Scramble = 1252,                   // "Scramble"
    Vox = 1253,                        // "VOX"
    Bcl = 1254,                        // "BCL"
    ScanAdd = 1255,                    // "Scan Add"
    TxStop = 1256,                     // "Tx Stop"
    EditSuffix = 1257,                 // " Edit"
    PrintOutList = 1300,               // "Print Out List"
    MemoryChannel = 1301,              // "Memory Channel"
    StartEnd = 1302,                   // "Start-End"
    MenuSelectAll = 1303,              // "Select &All"
    MenuClearAll = 1304,               // "C&lear all"
    Maker = 1305,                      // "Hollen Communications Co., Ltd."
    SelectPrintingItems = 1306,        // "Please select printing items."
    PrintTitle = 1307,                 // "Hollen Orvel Radio Programming Information"
    ModelType = 1308,                  // "Model Type"
    ModelInformation = 1309,           // "Model Information"
    KeyAssignment = 1310,              // "Key Assignment"
    Monitor = 1311,                    // "Monitor(Moni)"
    MonitorToggle = 1312,              // "Monitor Toggle"
    MonitorMomentary = 1313,           // "Monitor Momentary"
    SquelchOff = 1314,                 // "Squelch Off"
    TestFrequency = 1315,              // "Test Frequency"
    EmbeddedMessage = 1316,            // "Embedded Message"
    CommunicationPort = 1317,          // "Communication Port"
    Com = 1318,                        // "COM"
    LanguageSetup = 1319,              // "Language Setup"
    LanguageMode = 1320,               // "Language Mode"
    English = 1321,                    // "English"
    Chinese = 1322,                    // "Chinese"
    AboutSoftware = 1323,              // "RADIO PROGRAMMING SOFTWARE"
    AboutFor = 1324,                   // "FOR"
    AboutVersion = 1325,               // "VERSION"
    AboutRelease = 1326,               // "RELEASE"
    AboutCopyright = 1327,             // "COPYRIGHT"
    AboutRightsReserved = 1328,        // "ALL RIGHTS RESERVED"
    FrequencyDataWillBeCleared = 1329, // "Frequency data will be cleared."
    RadioInformation = 1330,           // "Radio Information"
    SerialNumber = 1331,               // "Serial Number"
    IfYouChangedTestFrequency = 1332,  // "If you changed Test Frequency data,"
    WriteBeforeTestMode = 1333,        // "First execute write to radio before the Test Mode."
    About = 1334,                      // "About"
    From = 1335,                       // "From"
    To = 1336,                         // "To"
    OptionalFeatures = 1400,           // "Optional Features"
    KeyLock = 1401,                    // "Key Lock"
    FrontKeyEncoder = 1402,            // "Front Key/Encoder"
    FrontKey = 1403,                   // "Front Key"
    TimeOutTimer = 1404,               // "Time Out Timer"
    TotPreAlert = 1405,                // "TOT Pre-Alert [s]"
    TotRekeyTime = 1406,               // "TOT Rekey Time [s]"
    TotResetTime = 1407,               // "TOT Reset Time [s]"
    SquelchLevel = 1408,               // "Squelch Level"
    BackgroundLamp = 1409,             // "Background Lamp"
    VoxGain = 1410,                    // "VOX Gain"
    VoxGainLow = 1411,                 // "Low(1)"
    VoxGainMedium = 1412,              // "Medium(2)"
    VoxGainHigh = 1413,                // "High(3)"
    BeepTone = 1414,                   // "Beep Tone"
    BatterySave = 1415,                // "Battery Save"
    Duplex = 1416,                     // "Duplex"
    CopyWithCable = 1417,              // "Copy With Cable"
    SelfProgrammingMode = 1418,        // "Self Programming Mode"
    Ani = 1419,                        // "ANI"
    AniFunction = 1420,                // "ANI Function"
    GroupNo = 1421,                    // "Group No."
    LocalIdNo = 1422,                  // "Local ID No."
    IdNo = 1423,                       // "ID No."
    IdName = 1424,                     // "ID Name"
    Color1 = 1425,                     // "Color 1"
    Color2 = 1426,                     // "Color 2"
    Color3 = 1427,                     // "Color 3"
    DisplayChannelName = 1428,         // "Display Channel Name"
    Apo = 1429,                        // "APO"
    ScanModes = 1430,                  // "Scan Modes"
    VoxGainLever = 1431,               // "VOX Gain Lever"
    VoxDelayTime = 1432,               // "VOX Delay Time"
    VoxInhibitOnReceive = 1433,        // "VOX Inhibit on Receive"
    RogerTime = 1434,                  // "Roger Time"
    Lamp = 1435,                       // "Lamp"
    MessageMode = 1436,                // "MsgMode"
    ReceiverInhibit = 1437,            // "Inhibit Receiver When Radio Working"
    RadioPassword = 1438,              // "Radio Password"
    PowerOnMessage = 1439,             // "PowerOn Msg"
    ChannelDisplay = 1440,             // "Channel Dis"
    KeyLockMode = 1441,                // "KeyLock Mode"
    PasswordPin = 1442,                // "Password Pin"
    PowerOn = 1443,                    // "Power On"
    MinutesSuffix = 1444,              // "min "
    ModeSuffix = 1445,                 // " mode"
    Lock = 1446,                       // "Lock"
    Time = 1447,                       // "Time"
    KeyUpDown = 1448,                  // "Key&UPDN"
    Key = 1449,                        // "Key"
    All = 1450,                        // "All"
    SecondsUnit = 1451,                // "S"
    HoursUnit = 1452,                  // "H"
    Radio = 1453,                      // "Radio"
    Dc = 1454,                         // "DC"
    Msg = 1455,                        // "MSG"
    Seek = 1456,                       // "Seek"
    Dtmf = 1500,                       // "DTMF"
    AutodialMemory = 1501,             // "Autodial Memory"
    DtmfSpeed = 1502,                  // "DTMF Speed [Digit/s]"
    FirstDigitTime = 1503,             // "First Digit Time [ms]"
    FirstDigitDelay = 1504,            // "First Digit Delay [ms]"
    DtmfKeyCount = 1505,               // "No. of DTMF Keys"
    Keys12 = 1506,                     // "12 Keys"
    Keys16 = 1507,                     // "16 Keys"
    StarHashToneTime = 1508,           // "* and # Tone [ms]"
    DKeyAssignment = 1509,             // "D Key Assignment"
    DCode = 1510,                      // "D Code"
    Both = 1511,                       // "Both"
    BeginOfTxCode = 1512,              // "Begin of TX code"
    EndOfTxCode = 1513,                // "End of TX code"
    DtmfHoldTime = 1514,               // "DTMF Hold Time"
    StoreAndSendEscaped = 1515,        // "Store && Send"
    DtmfSignalling = 1516,             // "DTMF Signalling"
    CodeSquelch = 1517,                // "Code Squelch"
    SelectiveCall = 1518,              // "Selective Call"
    IntermediateCode = 1519,           // "Intermediate Code"
    GroupCode = 1520,                  // "Group Code"
    CallAlert = 1521,                  // "Call Alert"
    Normal = 1522,                     // "Normal"
    Continuous = 1523,                 // "Continuous"
    Transpond = 1524,                  // "Transpond"
    Alert = 1525,                      // "Alert"
    IdCode = 1526,                     // "ID Code"
    TranspondCode = 1527,              // "Transpond Code (ADM1)"
    AutoResetTimer = 1528,             // "Auto Reset Timer [s]"
    ClearToTranspond = 1529,           // "Clear to Transpond"
    InvalidData = 1530,                // "Invalid Data"
    StoreAndSend = 1531,               // "Store & Send"
    CannotOpenPort = 1600,             // "Cannot Open Communication Port."
    ReadDataFromRadioPrompt = 1601,    // "Read data from radio."
    DoYouWishToContinue = 1602,        // "Do you wish to continue?"
    WriteDataToRadioPrompt = 1603,     // "Write data to radio."
    CompletionPercentage = 1604,       // "Completion percentage"
    TestMode = 1605,                   // "Test Mode"
    WaitForTuningData = 1606,          // "Please wait for reading tuning data."
    CheckConnection = 1607,            // "Check Connection. Retry or Cancel?"
    ReadingCompleted = 1608,           // "Reading completed!"
    WritingCompleted = 1609,           // "Writing completed!"
    ModelTypeIsWrong = 1610,           // "Model type is wrong!"
    TestFrequencyMismatch = 1611,      // "Test Frequency mismatch."
    ExecuteReadFromRadio = 1612,       // "Execute read data from radio"
    OrWriteToRadio = 1613,             // "or write to radio"
    TestChannel = 1614,                // "Test Channel"
    TestSignalling = 1615,             // "Test Signalling"
    TuningMode = 1616,                 // "&Tuning Mode"
    QtFineDeviation = 1617,            // "QT Fine Deviation"
    QtFineDeviationNarrow = 1618,      // "QT Fine Deviation - Narrow"
    DqtFineDeviation = 1619,           // "DQT Fine Deviation"
    DqtFineDeviationNarrow = 1620,     // "DQT Fine Deviation - Narrow"
    RfHighPower = 1621,                // "RF High Power"
    RfLowPower = 1622,                 // "RF Low Power"
    SMeterS1Level = 1623,              // "S-Meter S1 Level"
    SMeterFullLevel = 1624,            // "S-Meter Full Level"
    SquelchOpen = 1625,                // "Squelch(Open)"
    SquelchTight = 1626,               // "Squelch(Tight)"
    BatteryWarningLevel = 1627,        // "Battery Warning Level"
    VoxLevel = 1628,                   // "VOX Level"
    Sensitivity = 1629,                // "Sensitivity"
    PrintAllTuningData = 1630,         // "All tuning data print out."
    Test = 1631,                       // "Test"
    Center = 1632,                     // "Center"
    ReadDataFromRadio = 1633,          // "Read data from radio"
    WriteDataToRadio = 1634,           // "Write data to radio"
    TuningModeSelection = 1635,        // "Tuning Mode Selection"
    AllTuningData = 1636,              // "All Tuning Data"
    Others = 1637,                     // "Others"
    ModelTypeIsWrongDot = 1638,        // "Model type is wrong."
    ChannelOverflow = 1639,            // "CH overflow"
    LastChannelWillBeDeleted = 1640,   // "Last channel will be deleted."
    SettingIsIncorrect = 1641,         // "The following setting is incorrect."
    WarningLower = 1642,               // "warning"
    OffsetIsOutOfRange = 1643,         // "offset is out of range"
    PasswordMustBe4Digits = 1644,      // "Password must be 4 digits"
    AniName = 1645,                    // "ANI NAME"
    ScramblerNo = 1646,                // "Scrambler No."
    Manual = 1647,                     // "Manual"
    DefaultModel = 1648,               // "Default Model"
    Custom = 1649,                     // "Custom:"
    DataWillBeChanged = 1650,          // "The Data will be changed!"
    ApplyChanges = 1651,               // "Apply changes?"
    NowReading = 1652,                 // "Now Reading !"
    NowWriting = 1653,                 // "Now Writting !"
    ExportChannels = 1700,             // "Export Channels…"
    ImportChannels = 1701,             // "Import Channels…"
    OpenBackupsFolder = 1702,          // "Open Backups Folder"
    ChannelListFilter = 1703,          // "Channel lists (*.csv)"
    AskPlacement = 1704,          // "Place each row in the channel its Location column names?\..."
    FirstChannel = 1705,          // "First channel:"
    RowsRefused = 1706,           // "These rows cannot be stored:"
    StoreOtherRows = 1707,        // "Store the other rows? No stores nothing."
    NotAChannelList = 1708,       // "The file has no channel list header (no Frequency column)."
    ColumnsNotUsed = 1709,        // "Columns not used: "
    ChannelsExported = 1710,      // "Channels exported: "
    ChannelsImported = 1711,      // "Channels imported: "
    CannotWriteTheFile = 1712,    // "Cannot write the file."
    CannotReadTheFile = 1713,     // "Cannot read the file."
    NoReadBackup = 1714,          // "The backup of the read could not be saved."
    NamesChanged = 1715,          // "Names changed to fit the radio:"
    ListCountsFromZero = 1716,    // "The list numbers its locations from 0. Store its rows in ..."
    ChannelsInUseReplaced = 1717, // "These channels are in use and would be replaced: "
    ReplaceThem = 1718,           // "Replace them? No stores nothing."
    NameStandsForSeveralFiles =
        1719,                      // "%1\n\nThis name stands for more than one file in the fold..."
    ReplaceExistingFile = 1720,    // "%1 already exists.\nDo you want to replace it?"
    CsvLine = 1739,                // "Line %1: "
    CsvLocationNotAChannel = 1740, // "location is not a channel number 1-128"
    CsvNoChannelLeft = 1741,       // "no channel left after 128"
    CsvChannelAlreadyGiven = 1742, // "channel already given by an earlier row"
    CsvFrequencyNotANumber = 1743, // "frequency is not a number"
    CsvFrequencyOutsideBand = 1744,  // "frequency is outside the band"
    CsvFrequencyOffRaster = 1745,    // "frequency is not on the 5 kHz or 6.25 kHz raster"
    CsvUnknownDuplex = 1746,         // "unknown duplex"
    CsvUnknownToneMode = 1747,       // "unknown tone mode"
    CsvUnknownCrossMode = 1748,      // "unknown cross mode"
    CsvUnknownCtcssTone = 1749,      // "CTCSS tone the radio does not have"
    CsvUnknownDcsCode = 1750,        // "DCS code the radio does not have"
    CsvUnknownDcsPolarity = 1751,    // "unknown DCS polarity"
    CsvUnknownMode = 1752,           // "mode the radio cannot do"
    CsvUnknownPower = 1753,          // "unknown power"
    CsvMoreFieldsThanColumns = 1754, // "more fields than the header has columns (a decimal comma?)"
    NoPort = 1760,                   // "(no port)"
    MenuOtherPort = 1761,            // "Other Port..."
    MenuOtherPortNamed = 1762,       // "Other Port (%1)..."
    VirtualRadio = 1763,             // "Virtual radio"
    OtherPortPrompt = 1764,          // "Serial port (choose one, or type a device path):"
    NoFolderViewer = 1765,           // "No program could show the backups folder. It is here:"
    StopWritingQuestion = 1766,    // "Stop writing?\nThe radio may then hold part of the new da..."
    MenuCompareWith = 1780,        // "Compare With…"
    Compare = 1781,                // "Compare"
    DifferencesTo = 1782,          // "What differs from the data in this window to %1:"
    NoDifferences = 1783,          // "No differences."
    NoWriteBackup = 1784,          // "The backup of the write could not be saved."
    MenuUndo = 1800,               // "&Undo"
    MenuRedo = 1801,               // "&Redo"
    Undo = 1802,                   // "Undo"
    Redo = 1803,                   // "Redo"
    OneChannel = 1804,             // "1 Channel"
    SeveralChannels = 1805,        // "%1 Channels"
    EditChannelN = 1806,           // "Edit Channel %1"
    PasteN = 1807,                 // "Paste %1"
    ClearN = 1808,                 // "Clear %1"
    DeleteN = 1809,                // "Delete %1"
    InsertN = 1810,                // "Insert %1"
    ChannelsLeftOut = 1811,        // "Channels left out after channel 128: %1"
    ChannelsOverwritten = 1812,    // "Channels in use that will be overwritten: %1"
    ChannelsDeleted = 1813,        // "Channels in use that will be deleted: %1"
    Continue = 1814,               // "Continue?"
    MenuMoveUp = 1815,             // "Move &Up"
    MenuMoveDown = 1816,           // "Move &Down"
    MenuSortByFrequency = 1817,    // "Sort by &Frequency"
    MenuSortByName = 1818,         // "Sort by &Name"
    MoveNUp = 1819,                // "Move %1 Up"
    MoveNDown = 1820,              // "Move %1 Down"
    SortNByFrequency = 1821,       // "Sort %1 by Frequency"
    SortNByName = 1822,            // "Sort %1 by Name"
    MenuEditChannel = 1823,        // "&Edit Channel..."
    MenuFind = 1824,               // "&Find..."
    MenuFindNext = 1825,           // "Find &Next"
    FindPrompt = 1826,             // "A channel name, or the start of a frequency:"
    NoChannelMatches = 1827,       // "No channel matches \"%1\"."
    MenuView = 1828,               // "&View"
    MenuNameColumn = 1829,         // "&Name Column"
    MoveN = 1830,                  // "Move %1"
    MenuRecentFiles = 1840,        // "Recent &Files"
    MenuClearRecentFiles = 1841,   // "Clear the List"
    RecentFileGone = 1842,         // "The file %1 no longer exists; it has been taken off the r..."
    ThisProgram = 1843,            // "This program: Orvel %1"
    Licence = 1844,                // "Free software, licence GNU GPL version 3 or later."
    MenuPrintDialog = 1845,        // "&Print…"
    MenuPrintPreview = 1846,       // "Print Pre&view…"
    MenuExportPdf = 1847,          // "Export P&DF…"
    PdfFilter = 1848,              // "PDF documents (*.pdf)"
    PageNOfM = 1849,               // "Page %1 of %2"
    NameHeading = 1850,            // "Name"
    HelpContents = 1851,           // "Contents"
    HelpBack = 1852,               // "Back"
    HelpForward = 1853,            // "Forward"
    HelpSearch = 1854,             // "Search:"
    OrvelHelp = 1855,              // "Orvel Help"
    ChannelsInUseCount = 1856,     // "Channels in use: %1"
    MenuVerifyAfterWriting = 1900, // "&Verify After Writing"
    ReadingBack = 1901,            // "Reading Back"
    WritingVerified = 1902,        // "Writing completed and verified: the radio holds what was ..."
    VerifyDiffers = 1903,          // "The radio does not hold what was written"
    ReadBackName = 1904,           // "the radio, read back after writing"
    NotReadBack = 1905,            // "Writing completed, but the radio could not be read back t..."
    MenuCompareFile = 1906,        // "Another &File…"
    MenuCompareRadio = 1907,       // "The &Radio…"
    TheRadio = 1908,               // "the radio"
    NotAnOrvelMemory = 1909,       // "The radio's memory does not look like an Orvel's (model n..."
    MenuWriteToSeveralRadios = 1910, // "Write to &Several Radios…"
    WriteToSeveralRadios = 1911,     // "Write to Several Radios"
    ConnectNextRadio = 1912,         // "Connect a radio, then press Next. Stop ends the run."
    WrittenCount = 1913,             // "Written: %1"
    FailedCount = 1914,              // "Failed: %1"
    VerifiedCount = 1915,            // "Verified: %1"
    NextButton = 1916,               // "&Next"
    StopButton = 1917,               // "&Stop"
    SettingsFileNotUsed = 1920,   // "The settings file %1 cannot be used (%2). The default set..."
    SettingsNotSaved = 1921,      // "The settings were not saved to %1: %2"
    NotAnOrvelTuning = 1935,      // "The data the radio sent do not look like an Orvel's (mode..."
    NothingWritten = 1936,        // "The write stopped before any deviation value was sent: th..."
    PartWritten = 1937,           // "The write stopped after the radio had taken %1 of the 10 ..."
    SameNameAsChannel = 1965,     // ", the same name as channel %1"
    SameNameAsChannels = 1966,    // ", the same name as channels %1"
    AndNMore = 1967,              // " and %1 more"
    NothingPastedNotAList = 1968, // "Nothing was pasted: the text on the clipboard is not a ch..."
    NothingToPaste = 1969,        // "Nothing was pasted: the clipboard holds neither channels ..."
    NotUtf8 = 1970,               // "The file is not UTF-8 text: it has NUL bytes, as UTF-16 t..."
    Delete = 1971,                // "Delete"
    Insert = 1972,                // "Insert"
    MenuKeepLinkLog = 2000,       // "Keep a &Link Log…"
    LinkLogTitle = 2001,          // "Link Log"
    LinkLogExplanation = 2002,    // "A link log keeps every byte sent to the radio and receive..."
    LinkLogKeep = 2003,           // "&Log every exchange with the radio"
    LinkLogFileLabel = 2004,      // "File:"
    LinkLogChoose = 2005,         // "&Choose…"
    LinkLogNoFile = 2006,         // "(none chosen)"
    LinkLogChooseFirst = 2007,    // "Choose the file the link log goes to."
    LinkLogCannotWrite = 2008,    // "The link log cannot be written."
    LinkLogIncomplete = 2009,     // "Lines could not be added to the link log, so it is now of..."
    LinkLogFilter = 2010,         // "Link logs (*.log);;All files (*)"
    RadioTextsNoHeader = 2020,    // "The list has no header line naming a Port column (Port,Po..."
    RadioTextsUnknownColumn = 2021, // "a column the list does not know (Port, PowerOnMessage, E..."
    RadioTextsUnknownPort = 2022,   // "not one of the ports being written"
    RadioTextsTooLong = 2023,       // "longer than the radio keeps"
    RadioTextsCannotShow = 2024,    // "a character the radio cannot show"
    RadioTextsExtraFields = 2025,   // "more fields than the header has columns"
    RadioTextsNoRowForPort = 2026,  // "The list has no row for the port %1."
    FleetPortHeading = 2040,        // "Port"
    FleetStateHeading = 2041,       // "State"
    FleetRadioHeading = 2042,       // "Radio"
    FleetWaiting = 2043,            // "Waiting"
    FleetWriting = 2044,            // "Writing %1%"
    FleetReadingBack = 2045,        // "Reading back %1%"
    FleetDoneWritten = 2046,        // "Done: written"
    FleetDoneVerified = 2047,       // "Done: written and verified"
    FleetDoneDiffers = 2048,        // "Done: written, but the radio differs from it in %1 places"
    FleetDoneNotReadBack = 2049,    // "Done: written, but not read back: %1"
    FleetFailed = 2050,             // "Failed: %1"
    FleetNoRowsLeft = 2051,         // "Done: the list has no more rows for this port"
    FleetListLine = 2052,           // " (list line %1)"
    MenuEachRadioTexts = 2053,      // "&Texts for Each Radio…"
    RadioTextsFilter = 2054,        // "Lists of texts (*.csv)"
    NoRadioTextsList = 2055,        // "No list of texts: every radio gets the window's texts."
    RadioTextsListRows = 2056,      // "Texts for each radio: %1, %2 rows"
    FleetChoosePorts = 2057,        // "Tick the ports to write on, connect a radio to each ..."
    WriteLeavesRadioSettings = 2058, // "A write leaves two settings as the radio has them, ..."
    FleetNextOnPort = 2059,          // "Next"
    CellOfChannel = 2060,            // "%1, channel %2"
    ControlOfVfo = 2061,             // "%1, VFO"
    SavedFile = 2090,                // "Saved %1"
    UndoneStep = 2091,               // "Undone: %1"
    RedoneStep = 2092,               // "Redone: %1"
    QtDeviationOfBand = 2120,        // "QT Deviation, %1"
    HelpTopicsList = 2121,           // "Help topics"
};

// Every name above, for the check that each has an English and a Chinese text.
inline constexpr Text kAllTexts[]{
    Text::MenuFile,
    Text::MenuNew,
    Text::MenuOpen,
    Text::MenuSave,
    Text::MenuSaveAs,
    Text::MenuPrint,
    Text::MenuExit,
    Text::MenuModel,
    Text::MenuModelInformation,
    Text::MenuEdit,
    Text::MenuOptionalFeatures,
    Text::MenuKeyAssignment,
    Text::MenuDtmf,
    Text::MenuTestFrequency,
    Text::MenuEmbeddedMessage,
    Text::MenuProgram,
    Text::MenuReadFromRadio,
    Text::MenuWriteToRadio,
    Text::MenuTestMode,
    Text::MenuTools,
    Text::MenuRadioInformation,
    Text::MenuSetup,
    Text::MenuCommunicationPort,
    Text::MenuLanguageSetup,
    Text::MenuHelp,
    Text::MenuHelpTopics,
    Text::MenuAboutOrvel,
    Text::New,
    Text::Open,
    Text::Save,
    Text::Print,
    Text::Read,
    Text::Write,
    Text::MenuRadio,
    Text::AboutOrvel,
    Text::MenuEnglish,
    Text::MenuChinese,
    Text::Copy,
    Text::Paste,
    Text::Clear,
    Text::More,
    Text::MenuChannelEdit,
    Text::QtDqtDeviation,
    Text::QtDeviation,
    Text::DqtDeviation,
    Text::Apply,
    Text::Close,
    Text::On,
    Text::Off,
    Text::Ok,
    Text::Cancel,
    Text::None,
    Text::Auto,
    Text::FileName,
    Text::AllDataWillBeCleared,
    Text::Warning,
    Text::DataFileFilter,
    Text::SaveModifiedFile,
    Text::SaveUnsavedFile,
    Text::IncorrectFileType,
    Text::Error,
    Text::Disable,
    Text::Enable,
    Text::RxFreq,
    Text::RxStep,
    Text::TxFreq,
    Text::TxStep,
    Text::ChannelEdit,
    Text::Channel,
    Text::Frequency,
    Text::Receive,
    Text::Rx,
    Text::Transmit,
    Text::Tx,
    Text::Decode,
    Text::Encode,
    Text::TxPower,
    Text::Low,
    Text::High,
    Text::WideNarrowShort,
    Text::Wide,
    Text::Narrow,
    Text::Scan,
    Text::Del,
    Text::Add,
    Text::Option,
    Text::Signalling,
    Text::WideNarrow,
    Text::SpUnmute,
    Text::Carrier,
    Text::BusyChannelLockout,
    Text::BeatShift,
    Text::FrequencyIsOutOfRange,
    Text::ToLower,
    Text::ReceiveFrequency,
    Text::TransmitFrequency,
    Text::OptionSignalling,
    Text::TxHighPower,
    Text::ChannelCopy,
    Text::FrequencyCopy,
    Text::QtDqtCopy,
    Text::ChannelIsOutOfRange,
    Text::Ch,
    Text::OffsetFreq,
    Text::OffLower,
    Text::Plus,
    Text::Minus,
    Text::Split,
    Text::Vfo,
    Text::Step,
    Text::Name,
    Text::Mid,
    Text::Yes,
    Text::No,
    Text::Compand,
    Text::Scramble,
    Text::Vox,
    Text::Bcl,
    Text::ScanAdd,
    Text::TxStop,
    Text::EditSuffix,
    Text::PrintOutList,
    Text::MemoryChannel,
    Text::StartEnd,
    Text::MenuSelectAll,
    Text::MenuClearAll,
    Text::Maker,
    Text::SelectPrintingItems,
    Text::PrintTitle,
    Text::ModelType,
    Text::ModelInformation,
    Text::KeyAssignment,
    Text::Monitor,
    Text::MonitorToggle,
    Text::MonitorMomentary,
    Text::SquelchOff,
    Text::TestFrequency,
    Text::EmbeddedMessage,
    Text::CommunicationPort,
    Text::Com,
    Text::LanguageSetup,
    Text::LanguageMode,
    Text::English,
    Text::Chinese,
    Text::AboutSoftware,
    Text::AboutFor,
    Text::AboutVersion,
    Text::AboutRelease,
    Text::AboutCopyright,
    Text::AboutRightsReserved,
    Text::FrequencyDataWillBeCleared,
    Text::RadioInformation,
    Text::SerialNumber,
    Text::IfYouChangedTestFrequency,
    Text::WriteBeforeTestMode,
    Text::About,
    Text::From,
    Text::To,
    Text::OptionalFeatures,
    Text::KeyLock,
    Text::FrontKeyEncoder,
    Text::FrontKey,
    Text::TimeOutTimer,
    Text::TotPreAlert,
    Text::TotRekeyTime,
    Text::TotResetTime,
    Text::SquelchLevel,
    Text::BackgroundLamp,
    Text::VoxGain,
    Text::VoxGainLow,
    Text::VoxGainMedium,
    Text::VoxGainHigh,
    Text::BeepTone,
    Text::BatterySave,
    Text::Duplex,
    Text::CopyWithCable,
    Text::SelfProgrammingMode,
    Text::Ani,
    Text::AniFunction,
    Text::GroupNo,
    Text::LocalIdNo,
    Text::IdNo,
    Text::IdName,
    Text::Color1,
    Text::Color2,
    Text::Color3,
    Text::DisplayChannelName,
    Text::Apo,
    Text::ScanModes,
    Text::VoxGainLever,
    Text::VoxDelayTime,
    Text::VoxInhibitOnReceive,
    Text::RogerTime,
    Text::Lamp,
    Text::MessageMode,
    Text::ReceiverInhibit,
    Text::RadioPassword,
    Text::PowerOnMessage,
    Text::ChannelDisplay,
    Text::KeyLockMode,
    Text::PasswordPin,
    Text::PowerOn,
    Text::MinutesSuffix,
    Text::ModeSuffix,
    Text::Lock,
    Text::Time,
    Text::KeyUpDown,
    Text::Key,
    Text::All,
    Text::SecondsUnit,
    Text::HoursUnit,
    Text::Radio,
    Text::Dc,
    Text::Msg,
    Text::Seek,
    Text::Dtmf,
    Text::AutodialMemory,
    Text::DtmfSpeed,
    Text::FirstDigitTime,
    Text::FirstDigitDelay,
    Text::DtmfKeyCount,
    Text::Keys12,
    Text::Keys16,
    Text::StarHashToneTime,
    Text::DKeyAssignment,
    Text::DCode,
    Text::Both,
    Text::BeginOfTxCode,
    Text::EndOfTxCode,
    Text::DtmfHoldTime,
    Text::StoreAndSendEscaped,
    Text::DtmfSignalling,
    Text::CodeSquelch,
    Text::SelectiveCall,
    Text::IntermediateCode,
    Text::GroupCode,
    Text::CallAlert,
    Text::Normal,
    Text::Continuous,
    Text::Transpond,
    Text::Alert,
    Text::IdCode,
    Text::TranspondCode,
    Text::AutoResetTimer,
    Text::ClearToTranspond,
    Text::InvalidData,
    Text::StoreAndSend,
    Text::CannotOpenPort,
    Text::ReadDataFromRadioPrompt,
    Text::DoYouWishToContinue,
    Text::WriteDataToRadioPrompt,
    Text::CompletionPercentage,
    Text::TestMode,
    Text::WaitForTuningData,
    Text::CheckConnection,
    Text::ReadingCompleted,
    Text::WritingCompleted,
    Text::ModelTypeIsWrong,
    Text::TestFrequencyMismatch,
    Text::ExecuteReadFromRadio,
    Text::OrWriteToRadio,
    Text::TestChannel,
    Text::TestSignalling,
    Text::TuningMode,
    Text::QtFineDeviation,
    Text::QtFineDeviationNarrow,
    Text::DqtFineDeviation,
    Text::DqtFineDeviationNarrow,
    Text::RfHighPower,
    Text::RfLowPower,
    Text::SMeterS1Level,
    Text::SMeterFullLevel,
    Text::SquelchOpen,
    Text::SquelchTight,
    Text::BatteryWarningLevel,
    Text::VoxLevel,
    Text::Sensitivity,
    Text::PrintAllTuningData,
    Text::Test,
    Text::Center,
    Text::ReadDataFromRadio,
    Text::WriteDataToRadio,
    Text::TuningModeSelection,
    Text::AllTuningData,
    Text::Others,
    Text::ModelTypeIsWrongDot,
    Text::ChannelOverflow,
    Text::LastChannelWillBeDeleted,
    Text::SettingIsIncorrect,
    Text::WarningLower,
    Text::OffsetIsOutOfRange,
    Text::PasswordMustBe4Digits,
    Text::AniName,
    Text::ScramblerNo,
    Text::Manual,
    Text::DefaultModel,
    Text::Custom,
    Text::DataWillBeChanged,
    Text::ApplyChanges,
    Text::NowReading,
    Text::NowWriting,
    Text::ExportChannels,
    Text::ImportChannels,
    Text::OpenBackupsFolder,
    Text::ChannelListFilter,
    Text::AskPlacement,
    Text::FirstChannel,
    Text::RowsRefused,
    Text::StoreOtherRows,
    Text::NotAChannelList,
    Text::ColumnsNotUsed,
    Text::ChannelsExported,
    Text::ChannelsImported,
    Text::CannotWriteTheFile,
    Text::CannotReadTheFile,
    Text::NoReadBackup,
    Text::NamesChanged,
    Text::ListCountsFromZero,
    Text::ChannelsInUseReplaced,
    Text::ReplaceThem,
    Text::NameStandsForSeveralFiles,
    Text::ReplaceExistingFile,
    Text::CsvLine,
    Text::CsvLocationNotAChannel,
    Text::CsvNoChannelLeft,
    Text::CsvChannelAlreadyGiven,
    Text::CsvFrequencyNotANumber,
    Text::CsvFrequencyOutsideBand,
    Text::CsvFrequencyOffRaster,
    Text::CsvUnknownDuplex,
    Text::CsvUnknownToneMode,
    Text::CsvUnknownCrossMode,
    Text::CsvUnknownCtcssTone,
    Text::CsvUnknownDcsCode,
    Text::CsvUnknownDcsPolarity,
    Text::CsvUnknownMode,
    Text::CsvUnknownPower,
    Text::CsvMoreFieldsThanColumns,
    Text::NoPort,
    Text::MenuOtherPort,
    Text::MenuOtherPortNamed,
    Text::VirtualRadio,
    Text::OtherPortPrompt,
    Text::NoFolderViewer,
    Text::StopWritingQuestion,
    Text::MenuCompareWith,
    Text::Compare,
    Text::DifferencesTo,
    Text::NoDifferences,
    Text::NoWriteBackup,
    Text::MenuUndo,
    Text::MenuRedo,
    Text::Undo,
    Text::Redo,
    Text::OneChannel,
    Text::SeveralChannels,
    Text::EditChannelN,
    Text::PasteN,
    Text::ClearN,
    Text::DeleteN,
    Text::InsertN,
    Text::ChannelsLeftOut,
    Text::ChannelsOverwritten,
    Text::ChannelsDeleted,
    Text::Continue,
    Text::MenuMoveUp,
    Text::MenuMoveDown,
    Text::MenuSortByFrequency,
    Text::MenuSortByName,
    Text::MoveNUp,
    Text::MoveNDown,
    Text::SortNByFrequency,
    Text::SortNByName,
    Text::MenuEditChannel,
    Text::MenuFind,
    Text::MenuFindNext,
    Text::FindPrompt,
    Text::NoChannelMatches,
    Text::MenuView,
    Text::MenuNameColumn,
    Text::MoveN,
    Text::MenuRecentFiles,
    Text::MenuClearRecentFiles,
    Text::RecentFileGone,
    Text::ThisProgram,
    Text::Licence,
    Text::MenuPrintDialog,
    Text::MenuPrintPreview,
    Text::MenuExportPdf,
    Text::PdfFilter,
    Text::PageNOfM,
    Text::NameHeading,
    Text::HelpContents,
    Text::HelpBack,
    Text::HelpForward,
    Text::HelpSearch,
    Text::OrvelHelp,
    Text::ChannelsInUseCount,
    Text::MenuVerifyAfterWriting,
    Text::ReadingBack,
    Text::WritingVerified,
    Text::VerifyDiffers,
    Text::ReadBackName,
    Text::NotReadBack,
    Text::MenuCompareFile,
    Text::MenuCompareRadio,
    Text::TheRadio,
    Text::NotAnOrvelMemory,
    Text::MenuWriteToSeveralRadios,
    Text::WriteToSeveralRadios,
    Text::ConnectNextRadio,
    Text::WrittenCount,
    Text::FailedCount,
    Text::VerifiedCount,
    Text::NextButton,
    Text::StopButton,
    Text::SettingsFileNotUsed,
    Text::SettingsNotSaved,
    Text::NotAnOrvelTuning,
    Text::NothingWritten,
    Text::PartWritten,
    Text::SameNameAsChannel,
    Text::SameNameAsChannels,
    Text::AndNMore,
    Text::NothingPastedNotAList,
    Text::NothingToPaste,
    Text::NotUtf8,
    Text::Delete,
    Text::Insert,
    Text::MenuKeepLinkLog,
    Text::LinkLogTitle,
    Text::LinkLogExplanation,
    Text::LinkLogKeep,
    Text::LinkLogFileLabel,
    Text::LinkLogChoose,
    Text::LinkLogNoFile,
    Text::LinkLogChooseFirst,
    Text::LinkLogCannotWrite,
    Text::LinkLogIncomplete,
    Text::LinkLogFilter,
    Text::RadioTextsNoHeader,
    Text::RadioTextsUnknownColumn,
    Text::RadioTextsUnknownPort,
    Text::RadioTextsTooLong,
    Text::RadioTextsCannotShow,
    Text::RadioTextsExtraFields,
    Text::RadioTextsNoRowForPort,
    Text::FleetPortHeading,
    Text::FleetStateHeading,
    Text::FleetRadioHeading,
    Text::FleetWaiting,
    Text::FleetWriting,
    Text::FleetReadingBack,
    Text::FleetDoneWritten,
    Text::FleetDoneVerified,
    Text::FleetDoneDiffers,
    Text::FleetDoneNotReadBack,
    Text::FleetFailed,
    Text::FleetNoRowsLeft,
    Text::FleetListLine,
    Text::MenuEachRadioTexts,
    Text::RadioTextsFilter,
    Text::NoRadioTextsList,
    Text::RadioTextsListRows,
    Text::FleetChoosePorts,
    Text::WriteLeavesRadioSettings,
    Text::FleetNextOnPort,
    Text::CellOfChannel,
    Text::ControlOfVfo,
    Text::SavedFile,
    Text::UndoneStep,
    Text::RedoneStep,
    Text::QtDeviationOfBand,
    Text::HelpTopicsList,
};

} // namespace orvel
