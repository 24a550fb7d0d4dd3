// Linked into each of our DLLs, which carry their own copies of the compiler's run-time.
//
// That run-time is made for programs and does not clean up after itself. It sets aside 73 KB for
// throwing exceptions when memory has run out, which is returned here. Its thread library keeps
// handles and thread-local slots from the moment it is first used, so the DLLs stay clear of what
// would use it: `thread_local`, local statics that are initialised at run time, streams, locales,
// and exceptions for anything but a failure.

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

[[gnu::destructor]] void ReturnExceptionReserve() { __gnu_cxx::__freeres(); }

}  // namespace
