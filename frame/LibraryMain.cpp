// The library's main block: runs once when the host loads the shared object.
