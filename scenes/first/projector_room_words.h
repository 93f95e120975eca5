// Story words of the projector room and the capsule report (scenes 112 and 156).
#pragma once
#define STORY_WORDS_FILE "scenes/first/projector_room.words"
#include "state/declare_story_words.h"
