// The link checks of cmake/TripdeskHelpers.cmake need one source of their own.
