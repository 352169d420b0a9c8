#pragma once

// Settings for the JUCE modules the project compiles (core, events, data structures): a library
// inside a host process, with no network client, no browser and no application of its own.

#define JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED 1
#define JUCE_STANDALONE_APPLICATION 0
#define JUCE_DISPLAY_SPLASH_SCREEN 0
#define JUCE_USE_CURL 0
#define JUCE_WEB_BROWSER 0

#define JUCE_MODULE_AVAILABLE_juce_core 1
#define JUCE_MODULE_AVAILABLE_juce_events 1
#define JUCE_MODULE_AVAILABLE_juce_data_structures 1
