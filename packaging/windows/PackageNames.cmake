# The names of the Windows installer and zip, which the Windows build makes
# (packaging/windows) and the Linux build's tests under wine look for beside it.
set(ZEL_WINDOWS_INSTALLER_NAME zel10prog-${PROJECT_VERSION}-setup.exe)
set(ZEL_WINDOWS_ZIP_NAME zel10prog-${PROJECT_VERSION}-win64.zip)
