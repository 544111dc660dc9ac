// The language entries the program reads, by meaning: the numbers are the lines of the language
// files, so they never change once shipped.
#pragma once

// Language files
inline constexpr int kEntryLanguageFileMark = 0; // must hold kLanguageFileMark
inline constexpr int kEntryLanguage = 2;         // chooser caption, settings menu
inline constexpr int kEntryWebsite = 4;
inline constexpr int kEntryLiveUpdate = 6;

// Both key dialogs
inline constexpr int kEntryKeyboardTooltip = 7;
inline constexpr int kEntryOriginalsCaption = 118; // in front of the delete hint
inline constexpr int kEntryOriginalsDeleted = 120;
inline constexpr int kEntryOriginalsKept = 122;
inline constexpr int kEntryKeyCaption = 326;
inline constexpr int kEntryCapsOn = 340;
inline constexpr int kEntryCapsOff = 342;
// What a screen reader calls the reveal button: what a press does while the key is masked, and
// while it shows.
inline constexpr int kEntryShowKey = 354;
inline constexpr int kEntryHideKey = 356;

// Items refused before a run
inline constexpr int kEntryOutputExistsBefore = 110; // the text before the existing path
inline constexpr int kEntryOutputExistsAfter = 112;  // and after it
inline constexpr int kEntryFolderEmpty = 516;
inline constexpr int kEntryFileInUse = 606;
inline constexpr int kEntryFileEmpty = 608;

// A run's failure
inline constexpr int kEntryWrongKey = 600;  // the first line for a wrong pass phrase
inline constexpr int kEntryOrDamaged = 602; // its second line: or a damaged container
inline constexpr int kEntryFileMissing = 604;

// The about window's credits
inline constexpr int kEntryCreditsClosing = 150;
inline constexpr int kEntryCreditsThanks = 152; // in front of the people thanked

// Progress window
inline constexpr int kEntryEncrypting = 200;
inline constexpr int kEntryDecrypting = 202;

// The drop zone's context menu
inline constexpr int kEntryMenuSettings = 206;
inline constexpr int kEntryMenuFavourites = 210;
inline constexpr int kEntryMenuDecryptFavourites = 212;
inline constexpr int kEntryMenuEncryptFavourites = 214;
inline constexpr int kEntryMenuAbout = 216; // also the settings menu
inline constexpr int kEntryMenuExit = 218;

// Encryption key dialog
inline constexpr int kEntryTooWeak = 100;
inline constexpr int kEntryEncryptTitle = 320;
inline constexpr int kEntryKeyQuality = 322;
inline constexpr int kEntryRepeatCaption = 328;
inline constexpr int kEntryKeepKeySafe = 330;
inline constexpr int kEntryEncryptButton = 332;
inline constexpr int kEntryKeysDiffer = 336;
inline constexpr int kEntryKeyTitle = 338; // title of this dialog's messages
inline constexpr int kEntryMaximumLength = 344;
inline constexpr int kEntryFavouritesStillOpen = 346; // closing during the favourites' encryption
inline constexpr int kEntryCloseAnyway = 348;

// Decryption key dialog
inline constexpr int kEntryDecryptButton = 334;
inline constexpr int kEntryDecryptTitle = 350;
inline constexpr int kEntryEnterKey = 352;

// Settings window
inline constexpr int kEntrySettingsTitle = 400;
inline constexpr int kEntryDeleteOriginals = 401;
inline constexpr int kEntryRegisterFileType = 402;
inline constexpr int kEntryHotRegion = 404;
inline constexpr int kEntryContextMenu = 405;
inline constexpr int kEntryStartMinimised = 406;
inline constexpr int kEntryFavouritesAtStart = 407;
inline constexpr int kEntryTransparency = 408;
inline constexpr int kEntrySettingsOK = 409;
inline constexpr int kEntryHotRegionTitle = 410; // while the hot-region editor is shown
inline constexpr int kEntryEdgeOff = 412;
inline constexpr int kEntryEdgeOn = 414;
inline constexpr int kEntryHotRegionHint = 416;
inline constexpr int kEntryNeedsAdministrator = 420;
// What a screen reader calls the hot-region editor's edges, whose labels read only "on" or "off".
inline constexpr int kEntryEdgeTop = 422;
inline constexpr int kEntryEdgeLeft = 424;
inline constexpr int kEntryEdgeRight = 426;
inline constexpr int kEntryEdgeBottom = 428;

// The about window and the update check
inline constexpr int kEntryLiveUpdateTooltip = 700;
inline constexpr int kEntrySocialPageTooltip = 701;
inline constexpr int kEntryContactTooltip = 702;
inline constexpr int kEntryWebSiteTooltip = 704;
inline constexpr int kEntryDownloadFailed = 708; // titled kEntryRefusalTitle
inline constexpr int kEntryNewerVersion = 712;
inline constexpr int kEntryOpenDownloadPage = 714;
inline constexpr int kEntryUpToDate = 716;

// Titles shared across windows
inline constexpr int kEntryRefusalTitle = 418; // the program's message boxes and balloon tooltips
inline constexpr int kEntryInformationTitle = 710; // also the version messages

// The favourites window and runs
inline constexpr int kEntryFavouritesTitle = 500;
inline constexpr int kEntryFavouritesOptions = 502;
inline constexpr int kEntryStoreRelative = 504;
inline constexpr int kEntryRemoveFavourite = 506;
inline constexpr int kEntryAboveRoot = 507;
inline constexpr int kEntryOtherDrive = 508;
inline constexpr int kEntryAlreadyFavourite = 510;
inline constexpr int kEntryNothingToDecrypt = 512;
inline constexpr int kEntryNothingToEncrypt = 514;
inline constexpr int kEntryFullPaths = 518;
inline constexpr int kEntryRelativePaths = 520;
