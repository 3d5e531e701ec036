#pragma once
// The program's own language file, which lookup() opens at its first call and
// keeps, can be closed again for runs that switch the program folder: tests,
// each in a folder of its own, see the language file as a new start would.

namespace vxp::catalog {

// The next lookup opens the language file of the program folder then, with
// the language of that folder's settings file.
void closeProgramLanguageFile();

} // namespace vxp::catalog
