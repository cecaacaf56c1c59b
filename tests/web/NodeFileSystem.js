// Runs before the test programs' main() (linked with --pre-js): two mends to emscripten 3.1.6's
// NODERAWFS, the layer that hands the C library's file calls to node's fs, so the tests see the
// host's file system as a native program would.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  // utimensat() passes milliseconds, but node's fs.utimesSync() takes seconds: without this a
  // file's modification time would land some 50,000 years ahead (and read back clamped to 2038).
  var utime = FS.utime;
  FS.utime = function (path, atime, mtime) {
    return utime(path, atime / 1000, mtime / 1000);
  };
  // node cannot make FIFOs or device files; NODERAWFS makes an empty regular file instead and
  // reports success. Failing the call says what is true: this system cannot make one.
  var mknod = FS.mknod;
  FS.mknod = function (path, mode, dev) {
    if (!FS.isFile(mode) && !FS.isDir(mode)) throw new FS.ErrnoError(ERRNO_CODES.EPERM);
    return mknod(path, mode, dev);
  };
  // dup2() opens the file again by its name with the first descriptor's flags; a file made with
  // O_CREAT | O_EXCL (mkstemp, as gtest's output capture makes it) then fails to open. Opening an
  // existing file again must neither create nor truncate it.
  var doDup = SYSCALLS.doDup;
  SYSCALLS.doDup = function (path, flags, suggestFD) {
    return doDup(path, flags & ~(64 | 128 | 512), suggestFD);  // O_CREAT, O_EXCL, O_TRUNC
  };
});
