// PC keyboard scan codes of set 1, the codes readKeyState takes: they name key positions, not
// letters. An extended key (sent as E0 and a second byte) is 128 plus its second byte, so the
// arrows and the page keys lie at 200..209, clear of the keypad keys that share their byte.
// Every back end's key map and the game use these names.
#pragma once

enum ScanCode : int {
    ScanEscape = 1,
    Scan1 = 2, Scan2 = 3, Scan3 = 4, Scan4 = 5, Scan5 = 6, Scan6 = 7, Scan7 = 8, Scan8 = 9, Scan9 = 10, Scan0 = 11,
    ScanMinus = 12, ScanEquals = 13, ScanBackspace = 14, ScanTab = 15,
    ScanQ = 16, ScanW = 17, ScanE = 18, ScanR = 19, ScanT = 20, ScanY = 21, ScanU = 22, ScanI = 23, ScanO = 24,
    ScanP = 25, ScanLeftBracket = 26, ScanRightBracket = 27, ScanReturn = 28, ScanLeftCtrl = 29,
    ScanA = 30, ScanS = 31, ScanD = 32, ScanF = 33, ScanG = 34, ScanH = 35, ScanJ = 36, ScanK = 37, ScanL = 38,
    ScanSemicolon = 39, ScanApostrophe = 40, ScanGrave = 41, ScanLeftShift = 42, ScanBackslash = 43,
    ScanZ = 44, ScanX = 45, ScanC = 46, ScanV = 47, ScanB = 48, ScanN = 49, ScanM = 50,
    ScanComma = 51, ScanPeriod = 52, ScanSlash = 53, ScanRightShift = 54, ScanKeypadMultiply = 55,
    ScanLeftAlt = 56, ScanSpace = 57, ScanCapsLock = 58,
    ScanF1 = 59, ScanF2 = 60, ScanF3 = 61, ScanF4 = 62, ScanF5 = 63, ScanF6 = 64, ScanF7 = 65, ScanF8 = 66,
    ScanF9 = 67, ScanF10 = 68, ScanNumLock = 69, ScanScrollLock = 70,
    ScanKeypad7 = 71, ScanKeypad8 = 72, ScanKeypad9 = 73, ScanKeypadMinus = 74,
    ScanKeypad4 = 75, ScanKeypad5 = 76, ScanKeypad6 = 77, ScanKeypadPlus = 78,
    ScanKeypad1 = 79, ScanKeypad2 = 80, ScanKeypad3 = 81, ScanKeypad0 = 82, ScanKeypadPeriod = 83,
    ScanNonUsBackslash = 86, ScanF11 = 87, ScanF12 = 88,
    // Extended keys.
    ScanKeypadEnter = 156, ScanRightCtrl = 157, ScanKeypadDivide = 181, ScanPrintScreen = 183,
    ScanRightAlt = 184, ScanPause = 197, ScanHome = 199, ScanUp = 200, ScanPageUp = 201, ScanLeft = 203,
    ScanRight = 205, ScanEnd = 207, ScanDown = 208, ScanPageDown = 209, ScanInsert = 210, ScanDelete = 211,
    ScanLeftGui = 219, ScanRightGui = 220, ScanApplication = 221,
};
