#pragma once
// What the game and the web-view helper (padvinder-webview) say to each other: one JSON object
// per line, over the helper's standard input (commands) and standard output (events).
//
// Commands: {"do": "load", "url"}, {"do": "show"}, {"do": "hide"}, {"do": "back"},
// {"do": "forward"}, {"do": "eval", "script"}, {"do": "place", "x", "y", "width", "height"}
// (screen pixels), {"do": "quit"}.
// Events: {"ready": true}, {"fatal": reason} (the helper cannot show pages and ends),
// {"loaded": url}, {"error": reason}, {"message": text} (from the page's script),
// {"progress": 0-100}, {"back": bool} (whether the view can go back), {"elsewhere": url} (a page
// navigated outside the addresses the game loaded: for the desktop's browser).

namespace engine::webview {

inline constexpr const char* Do = "do";
inline constexpr const char* Load = "load";
inline constexpr const char* Show = "show";
inline constexpr const char* Hide = "hide";
inline constexpr const char* Back = "back";
inline constexpr const char* Forward = "forward";
inline constexpr const char* Eval = "eval";
inline constexpr const char* Place = "place";
inline constexpr const char* Quit = "quit";

inline constexpr const char* Url = "url";
inline constexpr const char* Script = "script";
inline constexpr const char* X = "x";
inline constexpr const char* Y = "y";
inline constexpr const char* Width = "width";
inline constexpr const char* Height = "height";

inline constexpr const char* Ready = "ready";
inline constexpr const char* Fatal = "fatal";
inline constexpr const char* Loaded = "loaded";
inline constexpr const char* Error = "error";
inline constexpr const char* Message = "message";
inline constexpr const char* Progress = "progress";
inline constexpr const char* BackState = "back";
inline constexpr const char* Elsewhere = "elsewhere";

// The name of the script bridge: pages call window.padvinder.call(text).
inline constexpr const char* Bridge = "padvinder";

}  // namespace engine::webview
