#pragma once

/// Lets the memory allocator keep large freed buffers for reuse (call once at start).
void KeepFreedMemory();
