#pragma once

// The choice of a font layout in a combo box, as the window's format box and the import
// dialog offer it.

class QComboBox;

/// Adds an entry per layout to box, the default layout first under its caption, each entry's
/// data the layout's name.
void AddLayoutItems(QComboBox *box);
