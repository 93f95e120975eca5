// The second character pass: RIPPER, the implant-gun remark, JAKE, RITA, WEBBER, HACKER, ROSA
// and JEFFREY MORGAN.
#include "scenes/colony/colony_frame.h"

void UpdateColonyCharactersB() {
    RunRipperBlock();
}
