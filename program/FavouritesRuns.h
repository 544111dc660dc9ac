// The runs over all favourites: the file "ZYR-Fav" read, each entry's file classified into a run
// list, and the key dialog opened; with the Autostart marker also at start-up and on exit.
#pragma once

// Gathers for encryption and opens the encryption key dialog.
void FavoritenEnc();
// Gathers for decryption and opens the decryption key dialog.
void FavoritenDec();

// The drop zone's mnuFavoritenEnc and mnuFavoritenDec: run mode 2 while the drop zone is hidden,
// else 0; the delete option read afresh; the favourites window unloaded first, so its list is in
// the file.
void mnuFavoritenEnc_Click();
void mnuFavoritenDec_Click();

// Exit while the Autostart marker is set: run mode 3, the settings and favourites windows
// unloaded, the favourites encrypted; the program ends when that dialog closes.
void ExitWithFavourites();

// Start-up while the Autostart marker is set: run mode 4, the favourites decrypted. Once that run
// is over (its dialog closed, or nothing to decrypt) the run mode is 0 again.
void StartWithFavourites();
