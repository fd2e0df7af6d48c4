#include "PixmoraOptions.h"

#include "ResourceStrings.h"

TPixmoraOptions *AppOptions = nullptr;

TPixmoraOptions::TPixmoraOptions(const QString &fileName, QObject *parent)
    : TqorOptionSaver(fileName, parent)
{
    // The defaults stand in the member initialisers, so loading after them leaves exactly
    // the defaults for a missing file, section or key.
    setSection(ResourceStrings::OptionsSection());
    LoadOptions();
}
