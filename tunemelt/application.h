// The tool's application object: started before the main flow, ended after it.
#pragma once

class WApplication {
public:
    bool Start();
    void End();

private:
    bool started_ = false;
};
