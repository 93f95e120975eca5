// Ends one expansion of .words files: forgets the word macros.
#undef KEY
#undef RES
#undef STORY_SAVED
#undef STORY_TRANSIENT
#undef STORY_SAVED_ARRAY
#undef STORY_TRANSIENT_ARRAY
#undef STORY_CONST
#undef STORY_RETIRED
#undef STORY_RETIRED_ARRAY
