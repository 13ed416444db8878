#!/usr/bin/env bash
# Run in a test's private Wine prefix before the test: windows not managed by a window manager.
# Without a window manager (Xvfb) Wine otherwise waits about 2 s for every closing window to be
# withdrawn, which a dialog test pays for every dialog it closes.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
