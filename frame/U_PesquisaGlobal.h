#pragma once
#include <QWidget>

namespace tarok::frame {

// The three search windows that start-up only creates and LibExit frees.
class TF_PesquisaGlobal : public QWidget {
public:
    explicit TF_PesquisaGlobal(QWidget* owner);
};

class TF_PesquisaGlobal2 : public QWidget {
public:
    explicit TF_PesquisaGlobal2(QWidget* owner);
};

class TF_PesquisaGlobalXE : public QWidget {
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner);
};

} // namespace tarok::frame
