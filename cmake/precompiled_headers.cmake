# Precompiled Qt headers for the targets where they take most of each compile when the files
# compile one at a time: the editor's sources and its window tests include the same dozen
# widget headers, which took about half of each file's compile time (measured in
# docs/performance.md). Each target makes its own header once. In batches (HMK_UNITY_BUILD) a
# batch reads those headers once for eight files, and a header costs more to make (20 to 26 s
# a target with the sanitizers) than its few batches gain: it is off there by default.
if(HMK_UNITY_BUILD)
    set(hmk_precompiled_headers_default OFF)
else()
    set(hmk_precompiled_headers_default ON)
endif()
option(HMK_PRECOMPILED_HEADERS "Precompile the Qt headers of the editor and its window tests"
       ${hmk_precompiled_headers_default})
if(NOT HMK_PRECOMPILED_HEADERS)
    return()
endif()
# Only with clang (the sanitizer tree) for now: gcc 12 at -O2, compiling
# src/editor/state/information_text.cpp after the precompiled header, reports a string copy out
# of bounds (-Warray-bounds) inside std::string's own inlined code, which it does not report
# without the header. Try gcc again once the editor's rewrite has landed.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
endif()
set(hmk_qt_widget_headers
    <QApplication> <QCheckBox> <QComboBox> <QGroupBox> <QImage> <QLabel> <QLineEdit>
    <QListWidget> <QPainter> <QPlainTextEdit> <QPushButton> <QString> <QTabWidget>
    <string> <vector>)
foreach(target hmk_editor_form hmk_editor_map hmk_editor_exe hmk_editor_picture hmk_editor_session
               hmk_editor editor_tests)
    if(TARGET ${target})
        target_precompile_headers(${target} PRIVATE ${hmk_qt_widget_headers})
        # ccache takes a precompiled header only without clang's time stamp in it.
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
        endif()
    endif()
endforeach()
