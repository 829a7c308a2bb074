# CPack: a Debian package of the installed files (make package).
