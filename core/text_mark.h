#pragma once

// Marks a text that a window program shows for the translation tools, under the context that
// shows it; the text itself stays as written. Code without Qt hands such texts to the windows,
// which look them up in the chosen language.
#define XRV_TEXT(context, text) text
