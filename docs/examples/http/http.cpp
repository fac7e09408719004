// HTTP: NetSend fetches an http:// URL and hands the body to a callback;
// only the host-name lookup waits on the frame thread. The guide's run
// serves the page from a small server on this machine, on a port it picks
// and writes, as a whole URL, into url.txt in the current folder.
#include "corvella.h"

static int status = 0;

static int OnAnswer(int event, const char* body, int length) {
    // The body is not zero-terminated and lives until the next NetSend.
    char text[100];
    int n = length < 60 ? length : 60;
    StrCopy(text, "got: ");
    char part[61] = {};
    for (int i = 0; i < n && body[i] != '\n'; ++i)
        part[i] = body[i];
    StrAppend(text, part);
    TextWinSetText(status, text);
    DebugPrint("NetSend answered: event %d, %d bytes\n", event, length);
    return 0;
}

void AppInit() {
    ViewAddFile("Backdrop.png", 0, 0);
    status = TextWinAdd(20, 20, "fetching...", 0);
    // Misuse first: only http:// URLs are fetched.
    NetSend("ftp://127.0.0.1/", OnAnswer);
    char url[100] = "http://127.0.0.1:18765/hello.txt";
    int size = FileGetSize("url.txt");
    if (size > 0 && size < 100 && FileLoad("url.txt", url, size) == size) url[size] = 0;
    NetSend(url, OnAnswer);
}

void AppFrame() {}
void AppShutdown() {}
