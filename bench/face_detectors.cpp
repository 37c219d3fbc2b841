// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the packaged face detectors on hand-marked photos: precision, recall and time per photo,
// each photo first reduced to the editor's working copy (at most 600 px), as the editor runs them.
// Usage: tessaly_face_detectors tests/analysis/faces.tsv <folder of the photos>
// The photos come from two Debian packages, unpacked without installing them:
//   apt-get download opencv-doc python3-skimage && dpkg -x opencv-doc_*.deb o && dpkg -x
//   python3-skimage_*.deb s then copy the files faces.tsv names from o/usr/share/doc/opencv-doc
//   (examples/data and the html pictures) and s/usr/lib/python3/dist-packages/skimage/data into one folder.
#include <dlib/image_processing/frontal_face_detector.h>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Field names one photo; faces holds its hand-marked boxes, already multiplied by the same scale
// that readLabels applies to the photo, so detector output and labels share one pixel space.
struct Labelled {
    std::string file;
    std::vector<cv::Rect> faces; // in working-copy pixels
};

// Each usable TSV line reads "file width height boxes"; boxes is "-" for none or "x,y,w,h" groups
// separated by ';'. Blank lines, '#' lines, unreadable photos and photos whose size differs from
// the recorded one are skipped with a note on stderr. For every entry returned, grey receives the
// matching greyscale working copy at the same index, which evaluate relies on.
std::vector<Labelled> readLabels(const std::string& tsv, const std::string& folder,
                                 std::vector<cv::Mat>& grey) {
    std::vector<Labelled> out;
    std::ifstream in(tsv);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Labelled l;
        int w = 0, h = 0;
        std::string boxes;
        f >> l.file >> w >> h >> boxes;
        QImage photo(QString::fromStdString(folder + "/" + l.file));
        if (photo.isNull() || photo.width() != w || photo.height() != h) {
            std::fprintf(stderr, "skipped %s (missing or other size)\n", l.file.c_str());
            continue;
        }
        // The long side is brought down to 600 px and smaller photos keep s = 1: a 1200 x 800
        // photo gets s = 0.5 and becomes 600 x 400, and a label at x = 300 moves to 150.
        const double s = std::min(1.0, 600.0 / std::max(w, h));
        if (s < 1)
            photo = photo.scaled(int(w * s), int(h * s), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        photo = photo.convertToFormat(QImage::Format_Grayscale8);
        // The Mat only wraps the QImage's pixels with its row stride; clone copies them so the
        // matrix outlives photo, which is a local of this loop iteration.
        cv::Mat img =
            cv::Mat(photo.height(), photo.width(), CV_8UC1, photo.bits(), photo.bytesPerLine()).clone();
        std::istringstream b(boxes == "-" ? "" : boxes);
        std::string one;
        // A group that does not parse as four integers is dropped without a message, so a mistyped
        // box lowers the labelled count rather than stopping the run.
        while (std::getline(b, one, ';')) {
            int x, y, bw, bh;
            if (std::sscanf(one.c_str(), "%d,%d,%d,%d", &x, &y, &bw, &bh) == 4)
                l.faces.emplace_back(int(x * s), int(y * s), int(bw * s), int(bh * s));
        }
        out.push_back(l);
        grey.push_back(img);
    }
    return out;
}

// Intersection over union of two boxes, 0 when they do not overlap. Two equal boxes offset by half
// their width give 0.5 / 1.5 = 0.33, just above the 0.3 that evaluate accepts.
double iou(const cv::Rect& a, const cv::Rect& b) {
    const double i = (a & b).area();
    return i / (a.area() + b.area() - i);
}

using Detector = std::function<std::vector<cv::Rect>(const cv::Mat&)>;

// Matching is greedy in the detector's order: a found box claims the first still-unused label with
// IoU of at least 0.3, so a second box on an already claimed face counts as a false positive.
// Labels left unclaimed are the misses, printed as labelled minus truePos.
void evaluate(const char* name, const Detector& detect, const std::vector<Labelled>& set,
              const std::vector<cv::Mat>& grey) {
    int truePos = 0, falsePos = 0, labelled = 0;
    double ms = 0;
    if (!grey.empty()) detect(grey[0]); // first-use set-up is not the detector's speed
    for (size_t i = 0; i < set.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<cv::Rect> found = detect(grey[i]);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        labelled += int(set[i].faces.size());
        std::vector<bool> used(set[i].faces.size());
        for (const cv::Rect& r : found) {
            bool hit = false;
            for (size_t k = 0; k < set[i].faces.size() && !hit; ++k)
                if (!used[k] && iou(r, set[i].faces[k]) >= 0.3) hit = used[k] = true;
            hit ? ++truePos : ++falsePos;
        }
    }
    // A detector that finds nothing gets precision 1, so its weakness shows only in recall.
    const double precision = truePos + falsePos ? double(truePos) / (truePos + falsePos) : 1;
    std::printf("| %-34s | %9.2f | %6.2f | %7.1f | %3d | %3d | %3d |\n", name, precision,
                double(truePos) / std::max(1, labelled), ms / set.size(), truePos, falsePos,
                labelled - truePos);
}

// The classifier sits behind a shared_ptr so every copy of the returned std::function uses the one
// loaded cascade. Each call equalizes the histogram, then scans with `step` as the scale step and
// `minNeighbours` as the overlap needed to keep a hit. The smallest face is a twentieth of the
// shorter side, at least 20 px: 30 px for 600 x 600, 20 px for 600 x 400.
Detector cascade(const std::string& file, int minNeighbours, double step) {
    auto c = std::make_shared<cv::CascadeClassifier>(file);
    return [c, minNeighbours, step](const cv::Mat& g) {
        std::vector<cv::Rect> r;
        cv::Mat eq;
        cv::equalizeHist(g, eq);
        const int minSide = std::max(20, std::min(g.cols, g.rows) / 20);
        c->detectMultiScale(eq, r, step, minNeighbours, 0, cv::Size(minSide, minSide));
        return r;
    };
}

// Runs `detect` on the photo reduced to at most `side` pixels and maps its boxes back.
Detector reduced(int side, Detector detect) {
    // The reduced run's boxes are scaled back so they compare with labels in working-copy pixels:
    // with side 400 a 600 x 400 copy gets s = 2/3, and a box found at x = 100 maps back to 150.
    // Copies already within `side` go to `detect` unchanged.
    return [side, detect](const cv::Mat& g) {
        const double s = std::min(1.0, double(side) / std::max(g.cols, g.rows));
        if (s >= 1) return detect(g);
        cv::Mat small;
        cv::resize(g, small, cv::Size(), s, s, cv::INTER_AREA);
        std::vector<cv::Rect> r = detect(small);
        for (cv::Rect& b : r)
            b = cv::Rect(int(b.x / s), int(b.y / s), int(b.width / s), int(b.height / s));
        return r;
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s faces.tsv photo-folder\n", argv[0]);
        return 2;
    }
    // One OpenCV thread keeps the ms/photo column a single-core figure for every detector, as the
    // dlib one runs single-threaded here.
    cv::setNumThreads(1);
    std::vector<cv::Mat> grey;
    const std::vector<Labelled> set = readLabels(argv[1], argv[2], grey);
    std::printf("%zu photos\n| detector | precision | recall | ms/photo | TP | FP | FN "
                "|\n|---|---|---|---|---|---|---|\n",
                set.size());
    auto hog = std::make_shared<dlib::frontal_face_detector>(dlib::get_frontal_face_detector());
    // The greyscale matrix is copied pixel by pixel into a dlib image, and that copy falls inside
    // the time evaluate measures.
    const Detector dlibHog = [hog](const cv::Mat& g) {
        dlib::array2d<unsigned char> img(g.rows, g.cols);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.cols; ++x)
                img[y][x] = g.at<unsigned char>(y, x);
        std::vector<cv::Rect> out;
        for (const dlib::rectangle& r : (*hog)(img))
            out.emplace_back(int(r.left()), int(r.top()), int(r.width()), int(r.height()));
        return out;
    };
    evaluate("dlib HOG frontal, 600 px", dlibHog, set, grey);
    evaluate("dlib HOG frontal, 400 px", reduced(400, dlibHog), set, grey);
    const std::string dir = "/usr/share/opencv4/";
    const std::string haar = dir + "haarcascades/haarcascade_frontalface_default.xml";
    const std::string alt2 = dir + "haarcascades/haarcascade_frontalface_alt2.xml";
    const std::string lbp = dir + "lbpcascades/lbpcascade_frontalface.xml";
    const std::string lbpImproved = dir + "lbpcascades/lbpcascade_frontalface_improved.xml";
    // Each cascade is tried at the full working copy with scale step 1.1 and at 400 px with the
    // coarser step 1.2 and one fewer neighbour.
    evaluate("OpenCV Haar default, 600 px, 1.1", cascade(haar, 5, 1.1), set, grey);
    evaluate("OpenCV Haar default, 400 px, 1.2", reduced(400, cascade(haar, 4, 1.2)), set, grey);
    evaluate("OpenCV Haar alt2, 600 px, 1.1", cascade(alt2, 4, 1.1), set, grey);
    evaluate("OpenCV Haar alt2, 400 px, 1.2", reduced(400, cascade(alt2, 3, 1.2)), set, grey);
    evaluate("OpenCV LBP, 600 px, 1.1", cascade(lbp, 4, 1.1), set, grey);
    evaluate("OpenCV LBP, 400 px, 1.2", reduced(400, cascade(lbp, 3, 1.2)), set, grey);
    evaluate("OpenCV LBP improved, 600 px, 1.1", cascade(lbpImproved, 4, 1.1), set, grey);
    return 0;
}
