// Texts of the MCI error codes this layer returns.
#include <mmsystem.h>

#include <cstring>

namespace {

// One entry of the table below, pairing an MCI code with its text.
struct ErrorText {
  MCIERROR code;
  const char* text;
};

// Searched in order by mciGetErrorStringA; code 0 has an entry too, so success has a text, while
// any code missing from the table makes the call return FALSE.
const ErrorText kTexts[] = {
    {0, "The command was carried out."},
    {MCIERR_INVALID_DEVICE_ID,
     "The device identifier is not valid. Use the identifier returned when the device was "
     "opened."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The media layer does not recognise this command."},
    {MCIERR_HARDWARE,
     "The sound device is missing or not working. Check that a sound card is present and set "
     "up."},
    {MCIERR_INVALID_DEVICE_NAME, "The device type is not known to the media layer."},
    {MCIERR_OUT_OF_MEMORY, "There is not enough memory to carry out this command."},
    {MCIERR_MISSING_PARAMETER, "The command lacks a parameter it needs."},
    {MCIERR_UNSUPPORTED_FUNCTION, "The device cannot carry out this command."},
    {MCIERR_FILE_NOT_FOUND, "The file cannot be found. Check that the path and file name are "
                            "right."},
    {MCIERR_INTERNAL, "The media layer met an internal error."},
    {MCIERR_EXTENSION_NOT_FOUND,
     "No device is known for this file's extension, so the device type cannot be chosen."},
    {MCIERR_OUTOFRANGE, "The position given lies outside the file."},
    {MCIERR_FLAGS_NOT_COMPATIBLE, "These options cannot be used together."},
    {MCIERR_MISSING_DEVICE_NAME, "No device type or file name was given."},
    {MCIERR_INVALID_FILE, "The file is not a valid wave file, or it is damaged or cut short."},
    {MCIERR_NULL_PARAMETER_BLOCK, "The command needs a parameter block and none was given."},
    {MCIERR_FILENAME_REQUIRED, "This command needs a file name."},
    {MCIERR_WAVE_OUTPUTSINUSE, "The wave output device is busy. Try again when it is free."},
    {MCIERR_WAVE_OUTPUTSUNSUITABLE,
     "No wave output device can play this format. Only PCM sound with 8 or 16 bits, mono or "
     "stereo, can be played."},
    {MCIERR_FILE_READ, "The file could not be read. Check that it is readable."},
};

} // namespace

BOOL WINAPI mciGetErrorStringA(MCIERROR mcierr, LPSTR pszText, UINT cchText) {
  for (const ErrorText& e : kTexts) {
    if (e.code != mcierr) continue;
    // A known code with a null buffer or a zero size returns FALSE and writes nothing.
    if (!pszText || cchText == 0) return FALSE;
    size_t n = strlen(e.text);
    // A text longer than the buffer is cut to cchText - 1 characters and still ends in NUL; with
    // cchText 10, nine characters and the NUL are written.
    if (n >= cchText) n = cchText - 1;
    memcpy(pszText, e.text, n);
    pszText[n] = '\0';
    return TRUE;
  }
  // An unknown code still leaves an empty string in any buffer that has room, then returns FALSE.
  if (pszText && cchText > 0) pszText[0] = '\0';
  return FALSE;
}
