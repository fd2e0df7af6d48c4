#pragma once

#include <QtGlobal>

/// Lets the memory allocator keep large freed buffers for reuse (call once at start).
void KeepFreedMemory();

/// Asks the system to back a large buffer that is about to be filled with huge pages, where it
/// offers them: filling fresh memory a small page at a time costs a fault for every 4 KiB.
void PreferHugePages(void *data, qsizetype size);
