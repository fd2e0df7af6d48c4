/*
 * Fills a combo box with the font layouts, telling the default one by its address, not its name.
 */
#include "LayoutBox.h"

#include "FontLayout.h"
#include "WindowStrings.h"

#include <QComboBox>

void AddLayoutItems(QComboBox *box)
{
    for (const TFontLayout *layout : FontLayouts())
        box->addItem(layout == &DefaultFontLayout() ? ResourceStrings::ClassicLayoutCaption()
                                                    : layout->name(),
                     layout->name());
}
