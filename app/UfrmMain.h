#pragma once

#include <QMainWindow>

class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMain(const QString &optionsFileName, QWidget *parent = nullptr);
};
