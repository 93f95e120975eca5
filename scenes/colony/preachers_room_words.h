// Story words of the preacher's room (scene 312): the trap, the wall panel and the bell.
#pragma once
#define STORY_WORDS_FILE "scenes/colony/preachers_room.words"
#include "state/declare_story_words.h"
