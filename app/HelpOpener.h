#pragma once

// Opening the user guide: help.pdf in the desktop's viewer of PDF documents where the desktop
// has one, otherwise the guide in a window of the program, so that help always opens.

#include <QString>

class QWidget;

/// True when the desktop has an application for PDF documents, found as the desktop's own
/// opener finds it: an association in a mimeapps.list, the mimeinfo.cache or a desktop entry
/// of the XDG application folders, whose program exists.
bool DesktopHasPdfViewer();

/// Opens help.pdf of folder in the desktop's viewer, else the guide of folder's "help" folder
/// in the owner's help window.
void OpenHelp(QWidget *owner, const QString &folder);
