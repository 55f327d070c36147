#pragma once

class QWidget;

// The window's modal messages that answer the user's own actions. Their
// texts belong to the window. (What is told about the instrument, without
// blocking the window, is LinkNotices'.)
class WindowMessages
{
public:
    static void about(QWidget *parent);
    static void restartNeeded(QWidget *parent);
};
