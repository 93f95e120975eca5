/*
 * Defines the seven actor records as globals, and the pointer table whose order sets both the
 * update pass and the save.
 */
#include "runtime/actor_records.h"

ActorRecord playerActor;
ActorRecord colonyActor1;
ActorRecord followerActor;
ActorRecord partnerActor;
ActorRecord colonyActor2;
ActorRecord shipActor1;
ActorRecord shipActor2;

ActorRecord* const actorRecords[actorCount] = {
    &playerActor,  &colonyActor1, &followerActor, &partnerActor,
    &colonyActor2, &shipActor1,   &shipActor2,
};
