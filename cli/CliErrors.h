#pragma once

// The two kinds of failure that pixmora-cli reports besides the core's own errors.

#include "PixmoraError.h"

/// A message shown as it stands, like the messages of the window's own checks (no full stop
/// is added, unlike the box for unhandled errors). Exit status 1.
class TCliMessage : public TPixmoraError
{
public:
    using TPixmoraError::TPixmoraError;
};

/// A command line that does not follow the usage. Exit status 2.
class TCliUsageError : public TPixmoraError
{
public:
    using TPixmoraError::TPixmoraError;
};
