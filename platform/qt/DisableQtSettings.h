#pragma once

namespace Platform {

// Qt's own dialogs keep their state in QtProject.conf in the user's
// configuration folder, which every Qt program shares: the file dialog its
// folder history, last folder, view and sidebar, the colour dialog its
// custom colours. They read it when they are made and write it when they
// go. The program reads no configuration and stores nothing, so before any
// dialog is shown this points Qt's settings, for every format and scope, at
// a place where nothing can be read and nothing can be created. The program
// has no settings of its own. Calling it again does nothing more.
void disableQtSettings();

} // namespace Platform
